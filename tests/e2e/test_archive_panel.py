"""The space bar's archive button opens the archive panel: a search narrows it, a click on a
row brings the tab back and closes the panel, and Clear can be undone from its toast."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
    '/three': '<title>Third page</title><p>three',
}


class ArchivePanel(unittest.TestCase):
    def test_restore_search_and_clear_with_undo(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two'), server.url('/three')])
            app.wait_for('list item', 'Third page')
            app.focus_window()
            archive = app.wait_for('push button', 'Archived tabs')
            app.click(archive)
            app.wait_for(name='Nothing archived yet', seconds=10)
            self.assertIsNone(app.find('push button', 'Clear'))
            app.press('Escape')
            app.wait_gone(name='Nothing archived yet', seconds=10)

            # Clear Today's Tabs archives the three.
            app.focus_window()
            app.press('ctrl+shift+k')
            app.wait_gone('list item', 'First page', seconds=10)
            app.click(archive)
            search = app.wait_for('entry', 'Search archived tabs', seconds=10)
            for title in ('First page', 'Second page', 'Third page'):
                app.wait_for('push button', 'Restore ' + title, seconds=10)
            # The search field has the keyboard as the panel opens. Inside the panel the keys
            # stand in for the pointer: its controls lie on a surface of their own, whose
            # place the accessibility tree does not tell.
            until('the search to have the keyboard', lambda: app.focused() is not None
                  and app.focused().get_name() == 'Search archived tabs')
            app.type('SECOND')
            app.wait_gone('push button', 'Restore First page', seconds=10)
            app.wait_for('push button', 'Restore Second page', seconds=10)
            app.type('zzz')
            app.wait_for(name='No match', seconds=10)
            for _ in range(3):
                app.press('BackSpace')
            app.wait_for('push button', 'Restore Second page', seconds=10)
            app.press('Tab')
            until('the row to have the keyboard', lambda: app.focused().get_name() == 'Restore Second page')
            app.press('Return')
            app.wait_gone('entry', 'Search archived tabs', seconds=10)
            app.wait_for('list item', 'Second page', seconds=10)
            until('the restored tab to be current', lambda: app.selected_names() == ['Second page'])

            # Clear forgets the rest; Undo on its toast brings them back.
            app.click(archive)
            app.wait_for('push button', 'Clear', seconds=10)
            until('the search to have the keyboard', lambda: app.focused() is not None
                  and app.focused().get_name() == 'Search archived tabs')
            app.press('shift+Tab')
            until('Clear to have the keyboard', lambda: app.focused().get_name() == 'Clear')
            app.press('Return')
            # The panel gets out of the way of the toast: one click on Undo runs it.
            app.wait_gone('entry', 'Search archived tabs', seconds=10)
            app.click(app.wait_for('push button', 'Undo', seconds=10))
            app.wait_gone('push button', 'Undo', seconds=10)
            self.assertIsNone(app.find('entry', 'Search archived tabs'), 'the click went to the toast, not the panel')
            app.click(archive)
            app.wait_for('push button', 'Restore First page', seconds=10)
            app.wait_for('push button', 'Restore Third page', seconds=10)
            app.press('Escape')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
