"""The spare page for the next new tab waits until the first window's page has loaded: its
web process would take processor time from the page the user is waiting for."""

import threading
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class SparePage(unittest.TestCase):
    def test_the_spare_page_waits_until_the_first_page_has_loaded(self):
        answer = threading.Event()

        def slow(handler):
            # Held until the test lets it go, well past the spare's own delay.
            answer.wait(20)
            return '<title>Slow</title>Slow page'

        with PageServer({'/slow': slow}) as server, Desktop() as desk:
            desk.write_settings({'welcomed': True})
            app = desk.launch([server.url('/slow')])
            until('the page to be requested', lambda: '/slow' in server.paths())
            deadline = time.monotonic() + 2.5
            while time.monotonic() < deadline:
                self.assertEqual(len(app.web_processes()), 1, 'no spare page while the first one loads')
                time.sleep(0.1)
            answer.set()
            app.wait_for('list item', 'Slow')
            until('the spare page to be made', lambda: len(app.web_processes()) == 2)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
