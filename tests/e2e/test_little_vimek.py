"""Little Vimek: Shift+Alt+Space from anywhere shows the small bar and hides it again, also
with Num Lock on; what is typed there opens in a mini window with Return, and in a tab of the
window with Ctrl+Return."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class LittleVimek(unittest.TestCase):
    def bar(self, app):
        """Little Vimek's window while it is mapped on the screen (the accessibility tree keeps a
        hidden window's last state), or None."""
        mapped = app.desktop.shown_windows('--name', '^Little Vimek$')
        return app.window('Little Vimek') if mapped else None

    def test_the_shortcut_toggles_the_bar_and_return_opens_a_mini_window(self):
        with PageServer({'/start': '<title>Start page</title><p>start', '/found': '<title>Found page</title><p>here'}) \
                as server, Desktop() as desk:
            app = desk.launch([server.url('/start')])
            app.wait_for('list item', 'Start page')
            app.press('shift+alt+space')
            until('the bar', lambda: self.bar(app), 15)
            app.press('shift+alt+space')
            until('the bar to hide', lambda: self.bar(app) is None, 15)

            # Num Lock changes the state a press reports; the shortcut works all the same.
            desk.xdotool('key', 'Num_Lock')
            app.press('shift+alt+space')
            until('the bar with Num Lock on', lambda: self.bar(app), 15)
            desk.xdotool('key', 'Num_Lock')

            bar = self.bar(app)
            app.wait_for('label', '\u21b5 light window', within=bar)
            app.wait_for('label', 'Ctrl+\u21b5 new tab', within=bar)
            app.type(server.url('/found'))
            until('the address row', lambda: app.find('list item', server.url('/found'), contains=True), 15)
            app.press('Return')
            until('the mini window', lambda: app.window('Found page'))
            app.wait_for('push button', 'Open in Vimek')
            until('the bar to hide after opening', lambda: self.bar(app) is None, 15)
            self.assertIn('/found', server.paths())
            self.assertIsNone(app.find('list item', 'Found page', within=app.find('list', 'Tabs')))

            app.press('shift+alt+space')
            until('the bar again', lambda: self.bar(app), 15)
            app.type(server.url('/found'))
            until('the address row again', lambda: app.find('list item', server.url('/found'), contains=True), 15)
            app.press('ctrl+Return')
            app.wait_for('list item', 'Found page', within=app.find('list', 'Tabs'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
