"""Quitting: Ctrl+Q asks when tabs would close, and every other way out quits unasked."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

STORE_PAGE = """<title>Stored</title>
<script>localStorage.setItem('k', 'kept');</script><p>stored"""
CHECK_PAGE = """<title>Check</title>
<script>document.title = 'Check ' + (localStorage.getItem('k') || 'none');</script>"""


def pages():
    return {
        '/store': (200, {'Set-Cookie': 'visit=1; Max-Age=86400; Path=/'}, STORE_PAGE),
        '/check': CHECK_PAGE,
    }


class Quit(unittest.TestCase):
    def test_ctrl_q_asks_and_escape_keeps_the_program_running(self):
        with PageServer(pages()) as server, Desktop() as desk:
            app = desk.launch([server.url('/check')])
            app.wait_for('list item', 'Check none')
            app.focus_window()
            app.press('ctrl+q')
            card = app.wait_for('dialog', 'Quit Vimek?')
            self.assertEqual(card.get_description(), 'Your 1 tab comes back next time.')
            app.wait_for('push button', 'Quit')
            app.wait_for('check box', "Don't ask again")
            app.press('Escape')
            app.wait_gone('dialog', 'Quit Vimek?')
            self.assertIsNone(app.process.poll(), 'Cancel keeps the program running')
            # SIGTERM, as the desktop sends it, never asks.
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
