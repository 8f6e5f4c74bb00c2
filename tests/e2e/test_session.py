"""A window's tabs come back after the desktop ends the program and the user starts it again."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
}


class SessionRestore(unittest.TestCase):
    def test_tabs_opened_from_the_command_line_and_the_new_tab_button_come_back(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one')])
            app.wait_for('list item', 'First page')
            app.open_tab(server.url('/two'), 'Second page')
            self.assertEqual(app.quit(), 0, app.output())

            session = json.loads((desk.profile / 'session.json').read_text())
            urls = [tab['url'] for tab in session['tabs']]
            self.assertEqual(urls, [server.url('/one'), server.url('/two')])

            again = desk.launch()
            again.wait_for('list item', 'First page')
            again.wait_for('list item', 'Second page')
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
