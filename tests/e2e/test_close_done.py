"""Close Tabs I'm Done With: a second copy of a page is offered, archived with the panel's
button and brought back by the toast's Undo."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class CloseDone(unittest.TestCase):
    def test_a_copy_is_archived_and_comes_back(self):
        with PageServer({'/copy': '<title>Copied page</title><p>copy', '/here': '<title>Here</title><p>here'}) as server, \
                Desktop() as desk:
            app = desk.launch([server.url('/copy'), server.url('/copy'), server.url('/here')])
            tabs = lambda: app.find('list', 'Tabs')
            until('three tabs', lambda: len(app.find_all('list item', within=tabs())) == 3)
            app.click(app.wait_for('list item', 'Here'))
            app.press('ctrl+k')
            app.wait_for('text', 'Search or enter address')
            app.type('Close Tabs')
            row = app.wait_for('list item', "Close Tabs I'm Done With", within=app.find('list', 'Results'))
            app.hover(row)
            app.press('Return')
            panel = until('the close-done panel', lambda: app.window("Close Tabs I'm Done With"))
            app.wait_for('label', 'Same page as \u201cCopied page\u201d', within=panel)
            app.click(app.wait_for('push button', 'Archive 1 Tab', within=panel))
            app.wait_for('label', 'Archived 1 tab', contains=True)
            until('two tabs', lambda: len(app.find_all('list item', within=tabs())) == 2)
            app.click(app.wait_for('push button', 'Undo'))
            until('the copy back', lambda: len(app.find_all('list item', 'Copied page', within=tabs())) == 2)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
