"""Return in a question presses the button that has the keyboard, as in every GTK dialog:
Clear History… with Cancel focused keeps the history; with the destructive button focused
it clears. Where the keyboard is comes from the accessibility tree, never from counting
Tab presses."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

NOW = time.time() - 978307200  # seconds since 2001, the stores' reference date


def tab_to(app, name, within):
    """Presses Tab until the control named `name` has the keyboard, as the tree says."""
    for _ in range(12):
        focused = app.focused()
        if focused is not None and focused.get_name() == name:
            return
        app.press('Tab')
        time.sleep(0.1)
    raise AssertionError(f'Tab never reached "{name}"; the keyboard is on {app.focused() and app.focused().get_name()}')


class DialogReturn(unittest.TestCase):
    def test_return_presses_the_focused_button_of_clear_history(self):
        with PageServer({'/start': '<title>Start</title><p>start'}) as server, Desktop() as desk:
            desk.profile.mkdir(parents=True, exist_ok=True)
            url = server.url('/kept')
            history_file = desk.profile / 'history.json'
            history_file.write_text(json.dumps({url: {'url': url, 'title': 'Kept page', 'visits': 3, 'last': NOW - 60}}))
            app = desk.launch([server.url('/start')])
            self.addCleanup(app.kill)
            app.wait_for('list item', 'Start')

            app.press('ctrl+h')
            library = until('the Library', lambda: app.window('Library'))
            app.wait_for('list item', 'Kept page', within=library)

            # Cancel has the keyboard: Return cancels, and the history stays, on screen and on disk.
            app.click(app.wait_for('push button', 'Clear History…', within=library))
            app.wait_for('push button', 'Cancel', within=library)
            tab_to(app, 'Cancel', library)
            app.press('Return')
            app.wait_gone('push button', 'Cancel', within=library)
            time.sleep(1)
            app.wait_for('list item', 'Kept page', within=library)
            self.assertTrue(history_file.exists(), 'Return on Cancel deleted the history')
            self.assertIn(url, json.loads(history_file.read_text()))

            # The destructive button has the keyboard: Return clears.
            app.click(app.wait_for('push button', 'Clear History…', within=library))
            app.wait_for('push button', 'Cancel', within=library)
            tab_to(app, 'Clear History', library)
            app.press('Return')
            app.wait_for('label', 'Pages you visit show up here.', within=library)
            app.wait_gone('list item', 'Kept page', within=library)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
