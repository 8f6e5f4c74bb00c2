"""The Look page the user's way: the bookmarks bar switch shows the bar above the page at
once and is kept in the profile's settings; a picked app icon goes into the user's icon
theme, where the desktop finds the windows' icon."""

import json
import subprocess
import unittest

import gi
gi.require_version('GdkPixbuf', '2.0')
from gi.repository import GdkPixbuf

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

BAR_HINT = 'Bookmarks you add with Ctrl+D appear here'


def icon_is_blue(desk, window_id):
    """Whether the largest icon the X window carries for the window manager is blue near the
    top of its plate, as the cobalt icon is."""
    out = subprocess.run(['xprop', '-id', window_id, '-notype', '32c', '_NET_WM_ICON'], env=desk.env,
                         capture_output=True, text=True, timeout=20).stdout
    _, _, values = out.partition('=')
    numbers = [int(v) for v in values.replace(',', ' ').split()]
    best = None
    at = 0
    while at + 2 <= len(numbers):
        width, height = numbers[at], numbers[at + 1]
        if width <= 0 or height <= 0:
            break
        if best is None or width > best[0]:
            best = (width, height, numbers[at + 2:at + 2 + width * height])
        at += 2 + width * height
    if best is None:
        return False
    width, height, pixels = best
    argb = pixels[(height * 80 // 512) * width + width // 2]
    red, blue = (argb >> 16) & 0xFF, argb & 0xFF
    return blue > red + 70


class LookSettings(unittest.TestCase):
    def test_the_bookmarks_bar_and_the_app_icon_follow_their_rows(self):
        with PageServer({'/': '<title>Reading</title><p>Some text</p>'}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Reading')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.press('ctrl+comma')
            app.click(app.wait_for('push button', 'Look'))
            settings = desk.config / 'settings.json'
            stored = lambda key: settings.exists() and json.loads(settings.read_text()).get(key)
            window_id = app._x_window_origin(app.window())[2]
            self.assertFalse(icon_is_blue(desk, window_id), 'the default icon is not blue')
            app.click(app.wait_for('push button', 'Cobalt'))
            until('the icon choice in the settings file', lambda: stored('appIcon') == 'cobalt', 10)
            theme = desk.scratch / 'data' / 'icons' / 'hicolor'
            icon = theme / '512x512' / 'apps' / 'org.vimek.Browser-cobalt.png'
            until('the icon in the user\'s theme', lambda: icon.exists() and icon.stat().st_size > 0, 10)
            # Near the top of the plate, above the mark: cobalt's blue, not the default's dark.
            picture = GdkPixbuf.Pixbuf.new_from_file(str(icon))
            self.assertEqual((picture.get_width(), picture.get_height()), (512, 512))
            offset = 70 * picture.get_rowstride() + 256 * picture.get_n_channels()
            red, green, blue = picture.get_pixels()[offset:offset + 3]
            self.assertGreater(blue, 200)
            self.assertLess(red, 130)
            # The window itself shows it, as the window manager reads it.
            until('the window to show the cobalt icon', lambda: icon_is_blue(desk, window_id), 10)
            # Back to the browser's own icon: the window drops the blue one, the theme its files.
            app.click(app.wait_for('push button', 'Iridescent'))
            until('the window to show its own icon again', lambda: not icon_is_blue(desk, window_id), 10)
            self.assertFalse(icon.exists())
            app.click(app.wait_for('push button', 'Cobalt'))
            until('the cobalt icon again', lambda: icon_is_blue(desk, window_id), 10)
            bar = app.wait_for('check box', 'Show the bookmarks bar')
            self.assertIsNone(app.find('label', BAR_HINT))
            # The row is at the foot of the page: the wheel over the rows' titles, on the left
            # where no slider takes it, brings it up.
            note = app.wait_for('label', 'How the window around the page is made.')
            window = app.window().get_extents(Atspi.CoordType.WINDOW)
            on_screen = lambda: (lambda box: box.y + box.height <= window.height - 4)(
                bar.get_extents(Atspi.CoordType.WINDOW))
            x, y = app.origin(note)
            app._move_pointer(x + 4, y + 4)
            for _ in range(20):
                if on_screen():
                    break
                desk.xdotool('click', '--repeat', '3', '--delay', '30', '5')
            self.assertTrue(on_screen(), 'the bookmarks bar row scrolled into view')
            app.click(bar)
            until('the bar on in the settings file', lambda: stored('showBookmarksBar') is True, 10)
            app.wait_for('label', BAR_HINT, seconds=10)

            desk.screenshot('settings-look')

            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
