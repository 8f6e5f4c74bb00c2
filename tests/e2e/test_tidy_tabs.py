"""Tidy Tabs from the palette: three pages of one site are proposed as one folder, Apply makes
it, the toast's Undo puts the tabs back, and a second tidy is what the saved session keeps."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


def page(title):
    return f'<title>{title}</title><p>{title}'


class TidyTabs(unittest.TestCase):
    def tidy(self, app):
        app.focus_window()
        app.press('ctrl+k')
        app.wait_for('text', 'Search or enter address')
        app.type('Tidy Tabs')
        row = app.wait_for('list item', 'Tidy Tabs', within=app.find('list', 'Results'))
        app.hover(row)
        app.press('Return')
        panel = until('the tidy panel', lambda: app.window('Tidy Tabs'))
        app.wait_for('label', 'Tidy 3 tabs into 1 folder', within=panel)
        app.click(app.wait_for('push button', 'Apply', within=panel))
        app.wait_for('label', 'Tidied 3 tabs into 1 folders', contains=True)

    def test_a_proposal_applied_undone_and_applied_again(self):
        with PageServer({'/a': page('Alpha'), '/b': page('Beta'), '/c': page('Gamma')}) as server, Desktop() as desk:
            urls = [server.url(p).replace('127.0.0.1', 'localhost') for p in ('/a', '/b', '/c')]
            app = desk.launch(urls)
            for title in ('Alpha', 'Beta', 'Gamma'):
                app.wait_for('list item', title)

            self.tidy(app)
            app.click(app.wait_for('push button', 'Undo'))
            app.wait_for('label', 'Put your tabs back.', contains=True)

            self.tidy(app)
            self.assertEqual(app.quit(), 0, app.output())
            session = json.loads((desk.profile / 'session.json').read_text())
            folders = [f for space in session['spaces'] for f in space.get('folders', [])]
            self.assertEqual([f['name'] for f in folders], ['Localhost'], 'the undone folder is gone, the new one kept')
            self.assertEqual({t.get('folder') for t in session['tabs']}, {folders[0]['id']})


if __name__ == '__main__':
    e2e_main()
