"""A screen reader lists the tabs of the column, tells the current one, selects another and
uses a row's named actions to rename and close its tab."""

import unittest

from vimek_e2e import Desktop, PageServer, dump, e2e_main, has_state, until

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
}


class TabList(unittest.TestCase):
    def test_a_screen_reader_lists_the_tabs_and_selects_one(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two')])
            app.wait_for('list item', 'Second page')
            tabs = app.wait_for('list', 'Tabs')
            items = [child.get_name() for child in app.find_all('list item', within=tabs)]
            self.assertEqual(items, ['First page', 'Second page'])
            until('the current tab to be the selected item', lambda: app.selected_names() == ['Second page'])
            first = app.find('list item', 'First page')
            self.assertTrue(has_state(first, 'selectable'))
            self.assertIn(server.url('/one'), first.get_description())
            names = [first.get_action_name(i) for i in range(first.get_n_actions())]
            self.assertEqual(sorted(names), ['tab.close', 'tab.rename'])

            # Selecting an item through the list's selection selects its tab.
            self.assertTrue(tabs.select_child(0))
            until('the first tab to be selected', lambda: app.selected_names() == ['First page'])

            # The row's named actions: rename opens the field in place, close closes the tab.
            second = app.find('list item', 'Second page')
            app.do_action(second, 'tab.rename')
            field = app.wait_for('text', within=second)
            self.assertTrue(has_state(field, 'focused'), dump(second))
            app.press('ctrl+a')
            app.type('Notes')
            app.press('Return')
            notes = app.wait_for('list item', 'Notes')
            app.do_action(notes, 'tab.close')
            app.wait_gone('list item', 'Notes')
            self.assertEqual(app.selected_names(), ['First page'])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
