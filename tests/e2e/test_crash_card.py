"""A page whose web content stops twice in a row shows the crash card; Reload brings the
page back."""

import os
import signal
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

FOXES = ('<title>Foxes</title><body style="font-size:40px">'
         '<p>A fox, a FOX and a Fox.</p>'
         '<p style="display:none">fox hidden</p>'
         '<textarea>fox in a field</textarea></body>')


class CrashCard(unittest.TestCase):
    def test_a_page_that_crashes_again_shows_the_card_and_reload_brings_it_back(self):
        with PageServer({'/': FOXES}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Foxes')
            until('the page to load', lambda: any(r['path'] == '/' for r in server.requests))
            time.sleep(1.0)
            # The first crash reloads the shown page by itself; a second soon after does not.
            for round in range(2):
                seen = len(server.requests)
                for pid in app.web_processes():
                    os.kill(pid, signal.SIGKILL)
                if round == 0:
                    until('the page to come back', lambda: len(server.requests) > seen)
                    time.sleep(1.5)
            app.wait_for('label', 'This page stopped')
            seen = len(server.requests)
            app.click(app.wait_for('push button', 'Reload'))
            app.wait_gone('label', 'This page stopped')
            until('the page to load again', lambda: len(server.requests) > seen)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
