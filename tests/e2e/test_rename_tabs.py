"""Rename Tabs from the palette: without a provider, a title's trailing site name goes, and
the toast's Undo gives the tab its page title back."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main


class RenameTabs(unittest.TestCase):
    def test_rows_take_short_names_and_undo_restores_them(self):
        with PageServer({'/inbox': '<title>Inbox | Mail</title><p>mail'}) as server, Desktop() as desk:
            app = desk.launch([server.url('/inbox')])
            app.wait_for('list item', 'Inbox | Mail')
            app.focus_window()
            app.press('ctrl+k')
            app.wait_for('text', 'Search or enter address')
            app.type('Rename Tabs')
            row = app.wait_for('list item', 'Rename Tabs', within=app.find('list', 'Results'))
            app.hover(row)
            app.press('Return')
            app.wait_for('list item', 'Inbox', within=app.find('list', 'Tabs'))
            app.wait_for('label', 'Renamed 1 tabs.', contains=True)
            app.click(app.wait_for('push button', 'Undo'))
            app.wait_for('list item', 'Inbox | Mail', within=app.find('list', 'Tabs'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
