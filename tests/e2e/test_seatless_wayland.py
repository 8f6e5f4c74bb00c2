"""The program under a Wayland compositor that offers no seat (no keyboard, no pointer), as
weston's headless backend runs: it starts, shows its page, and logs no critical."""

import os
import time
import shutil
import subprocess
import unittest

from vimek_e2e import OneDesktop, e2e_main, until

SOCKET = 'wayland-seatless'


@unittest.skipUnless(shutil.which('weston'), 'weston is not installed (scripts/install-deps.sh installs it)')
class SeatlessWayland(OneDesktop):
    pages = {'/': '<title>Hello</title><p>Hello <input aria-label=Name autofocus>'}

    def test_a_page_opens_without_criticals(self):
        runtime = self.desk.env['XDG_RUNTIME_DIR']
        self.desk._spawn(['weston', '--backend=headless-backend.so', '--socket=' + SOCKET, '--idle-time=0'],
                         env=self.desk.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        until('the compositor', lambda: os.path.exists(os.path.join(runtime, SOCKET)))
        self.profile = self.desk.scratch / 'data' / 'seatless'
        app = self.desk.launch([self.server.url('/')], extra_env={
            'VIMEK_PROFILE': 'seatless', 'GDK_BACKEND': 'wayland', 'WAYLAND_DISPLAY': SOCKET})
        self.addCleanup(app.kill)
        app.wait_for('list item', 'Hello')
        until('the page', lambda: '/' in self.server.paths())
        # What the engine does once the page is shown and active.
        time.sleep(3)
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
