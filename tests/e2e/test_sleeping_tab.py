"""A sleeping tab keeps no web process, and wakes when the user chooses it."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
}


class SleepingTab(unittest.TestCase):
    def test_a_sleeping_tab_has_no_web_process_and_wakes_when_chosen(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one')])
            app.wait_for('list item', 'First page')
            app.open_tab(server.url('/two'), 'Second page')
            awake = app.web_processes()
            self.assertGreaterEqual(len(awake), 2, 'each open page has a web process')

            app.click(app.wait_for('list item', 'First page'), button=3)
            app.choose_menu_item('Sleep This Tab')
            # Exactly one of the processes that were there ends: the sleeping tab's.
            until('the sleeping tab\'s web process to end',
                  lambda: len(awake & app.web_processes()) == len(awake) - 1)
            requests = server.paths().count('/one')

            app.click(app.wait_for('list item', 'First page'))
            app.wait_for('list item', 'First page')
            until('the woken tab to load its page again', lambda: server.paths().count('/one') > requests)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
