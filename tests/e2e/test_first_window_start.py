"""What a start does before its first page has loaded: it asks the keyring only for a key it
needs, and its first window draws the browser's own icons."""

import subprocess
import time

from gi.repository import Atspi

from vimek_e2e import OneDesktop, e2e_main, until

PAGE = '<title>Plain page</title><p>Nothing here needs a secret.</p>'


class FirstWindowStart(OneDesktop):
    pages = {'/page': PAGE}

    def keyring_calls_of_a_start(self, settings, profile):
        """The method calls the program makes to the Secret Service from its start until
        a few seconds after its page loaded, read off the session bus."""
        monitor = subprocess.Popen(
            ['dbus-monitor', '--session', "type='method_call',destination='org.freedesktop.secrets'"],
            env=self.desk.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(monitor.kill)
        # The monitor says it is listening with its own NameAcquired and NameLost.
        until('the bus monitor to listen', lambda: 'NameLost' in monitor.stdout.readline(), 10)
        app = self.launch([self.server.url('/page')], settings=settings, profile=profile)
        app.wait_for('list item', 'Plain page')
        time.sleep(3)
        self.assertEqual(app.quit(), 0, app.output())
        monitor.terminate()
        out, _ = monitor.communicate(timeout=10)
        return [line for line in out.splitlines() if line.startswith('method call')]

    def test_a_start_asks_the_keyring_only_for_the_key_of_ai_that_is_on(self):
        ai_on = {'welcomed': True, 'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'bearer', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}}
        cases = [
            # AI is off until the user turns it on: no key is needed, and a start that asked
            # would start the Secret Service and exchange keys with it while the page loads.
            ('ai-off', {'welcomed': True}, False),
            # AI that is on learns at start whether its provider's key is there.
            ('ai-on', ai_on, True),
        ]
        for profile, settings, asks in cases:
            with self.subTest(profile):
                calls = self.keyring_calls_of_a_start(settings, profile)
                self.assertEqual(bool(calls), asks, '\n'.join(calls) or 'no call to the keyring')

    def test_the_first_window_draws_the_browsers_own_icons(self):
        app = self.launch([self.server.url('/page')], settings={'welcomed': True}, profile='icons')
        app.wait_for('list item', 'Plain page')
        # The site's settings show a row of sliders, one of the symbols the browser brings
        # along because the desktop's themes have none: a dark glyph on the light pill.
        button = app.wait_for('push button', 'Settings for this site')

        def glyph():
            box = button.get_extents(Atspi.CoordType.WINDOW)
            x, y = app.origin(button)
            return sum(1 for row in self.desk.pixels(x, y, box.width, box.height) for p in row if max(p) < 140)
        until('the sliders to be drawn', lambda: glyph() > 20, 10)
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
