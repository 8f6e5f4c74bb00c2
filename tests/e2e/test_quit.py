"""Quitting: Ctrl+Q asks when tabs would close, and every other way out quits unasked."""

import time
import unittest

from vimek_e2e import OneDesktop, PageServer, e2e_main, until, write_session

STORE_PAGE = """<title>Stored</title>
<script>localStorage.setItem('k', 'kept');</script><p>stored"""
CHECK_PAGE = """<title>Check</title>
<script>document.title = 'Check ' + (localStorage.getItem('k') || 'none');</script>"""


def pages():
    return {
        '/store': (200, {'Set-Cookie': 'visit=1; Max-Age=86400; Path=/'}, STORE_PAGE),
        '/check': CHECK_PAGE,
    }


class Quit(OneDesktop):
    def test_ctrl_q_asks_and_escape_keeps_the_program_running(self):
        with PageServer(pages()) as server:
            app = self.launch([server.url('/check')])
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

    def test_the_question_opens_with_the_keyboard_on_it_and_return_presses_the_focused_button(self):
        with PageServer(pages()) as server:
            app = self.launch([server.url('/check')])
            app.wait_for('list item', 'Check none')
            app.focus_window()
            app.press('ctrl+q')
            app.wait_for('dialog', 'Quit Vimek?')
            # The keyboard is on the question itself, not on its selectable message.
            focused = until('the keyboard on the question',
                            lambda: (f := app.focused()) and f.get_role_name() == 'dialog' and f)
            self.assertEqual(focused.get_name(), 'Quit Vimek?')
            # Tab walks the question's controls; Return on Cancel cancels.
            for _ in range(6):
                if (f := app.focused()) is not None and f.get_name() == 'Cancel':
                    break
                app.press('Tab')
                time.sleep(0.1)
            self.assertEqual(app.focused().get_name(), 'Cancel')
            app.press('Return')
            app.wait_gone('dialog', 'Quit Vimek?')
            time.sleep(0.5)
            self.assertIsNone(app.process.poll(), 'Return on Cancel keeps the program running')

            # With the keyboard on the question, Return is its default button: Quit.
            app.focus_window()
            app.press('ctrl+q')
            app.wait_for('dialog', 'Quit Vimek?')
            until('the keyboard on the question', lambda: (f := app.focused()) and f.get_role_name() == 'dialog')
            app.press('Return')
            until('the program to quit', lambda: app.process.poll() is not None, 20)
            self.assertEqual(app.process.returncode, 0, app.output())

    def test_the_desktop_ending_the_program_under_the_pointer_logs_nothing(self):
        # A pinned tile and a tab row that the pointer rests on see it leave as the window
        # goes; that must not reach their parts after they are gone.
        with PageServer({'/pin': '<title>Pinned page</title>', '/tab': '<title>Plain page</title>'}) as server:
            profile = self.desk.scratch / 'data' / self.id().rsplit('.', 1)[-1]
            for name in ('Pinned page', 'Plain page'):
                with self.subTest(under_the_pointer=name):
                    write_session(profile / 'session.json', [
                        {'url': server.url('/pin'), 'title': 'Pinned page', 'pinned': True},
                        {'url': server.url('/tab'), 'title': 'Plain page', 'current': True}], spaces=['Home'])
                    app = self.launch([])
                    app.wait_for('list item', 'Plain page')
                    app.hover(app.wait_for('list item', name))
                    time.sleep(0.3)
                    # SIGTERM; the harness fails the test on a CRITICAL in the output.
                    self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
