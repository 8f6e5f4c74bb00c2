"""The tour's import step, on a desktop with a Chromium profile: it names what it can bring
over on Linux, and bringing Chromium over a second time says everything is already here
in the colour of a success, never in the red of a failure."""

import json
import unittest

from vimek_e2e import Atspi, Desktop, e2e_main, until

BOOKMARKS = {'roots': {'bookmark_bar': {'children': [
    {'type': 'url', 'name': 'Site one', 'url': 'https://one.example/'},
    {'type': 'url', 'name': 'Site two', 'url': 'https://two.example/'}]}}}


def reddish(pixel):
    r, g, b = pixel
    return r > 140 and g < 90 and b < 90


def greenish(pixel):
    r, g, b = pixel
    return g > r + 30 and g > b + 20


class WelcomeImport(unittest.TestCase):
    def test_the_import_step_names_its_sources_and_nothing_new_is_no_failure(self):
        with Desktop(welcomed=False) as desk:
            # Where Chromium keeps its profile: the configuration folder, under the home
            # folder's usual name and the desktop's own.
            for config in (desk.scratch / 'home' / '.config', desk.scratch / 'config'):
                profile = config / 'chromium' / 'Default'
                profile.mkdir(parents=True)
                (profile / 'Bookmarks').write_text(json.dumps(BOOKMARKS))
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('label', 'A browser that gets out of the way.')
            app.press('Return')
            app.wait_for('label', 'Bring your browser with you.')
            app.wait_for('label', 'A bookmarks file', contains=True)
            self.assertEqual(app.find_all('label', 'Safari', contains=True), [])

            chromium = app.wait_for('label', 'Chromium', contains=True)
            # The rows go Arc, then each browser found, then the bookmarks file; each row's
            # button says where it brings things over from.
            buttons = app.find_all('push button', 'Bring Over from ', contains=True)
            self.assertEqual(len(buttons), 3, [b.get_name() for b in buttons])
            self.assertEqual(buttons[1].get_name(), 'Bring Over from Chromium')
            self.assertIsNotNone(chromium)
            app.click(buttons[1])
            app.wait_for('label', 'Chromium brought over')
            app.click(buttons[1])
            status = app.wait_for('label', 'Everything from Chromium is already here.')
            x, y = app.origin(status)
            extents = status.get_extents(Atspi.CoordType.WINDOW)
            pixels = [p for row in app.desktop.pixels(x, y, extents.width, extents.height) for p in row]
            self.assertEqual([p for p in pixels if reddish(p)], [], 'the line is drawn in red')
            self.assertTrue(any(greenish(p) for p in pixels), 'the line is drawn in the colour of a success')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
