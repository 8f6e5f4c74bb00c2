"""Capturing the page the user's way: a slip of a drag keeps the overlay, a real drag over
coloured blocks puts exactly those colours on the clipboard, Space takes the whole page, and
the result card leaves by itself when the pointer is not on it."""

import time
import unittest

import gi

gi.require_version('Atspi', '2.0')
gi.require_version('GdkPixbuf', '2.0')
from gi.repository import Atspi, GdkPixbuf  # noqa: E402

from vimek_e2e import Desktop, PageServer, e2e_main, until  # noqa: E402

BLOCKS = ('<title>Blocks</title><body style="margin:0;background:white">'
          '<div style="position:absolute;left:0;top:0;width:300px;height:300px;background:#ff0000"></div>'
          '<div style="position:absolute;left:300px;top:0;width:300px;height:300px;background:#00ff00"></div>'
          '<div style="position:absolute;left:600px;top:0;width:300px;height:300px;background:#0000ff"></div>'
          '</body>')


def pixel(picture, x, y):
    data = picture.get_pixels()
    at = y * picture.get_rowstride() + x * picture.get_n_channels()
    return tuple(data[at:at + 3])


class Capture(unittest.TestCase):
    def drag(self, desk, start, end):
        desk.xdotool('mousemove', '--sync', str(start[0]), str(start[1]))
        desk.xdotool('mousedown', '1')
        steps = 6
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            desk.xdotool('mousemove', '--sync', str(x), str(y))
            time.sleep(0.03)
        desk.xdotool('mouseup', '1')

    def test_area_and_whole_page_captures_reach_the_clipboard(self):
        with PageServer({'/': BLOCKS}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Blocks')
            page = app.wait_for('filler', 'WebKitWebView')
            time.sleep(0.5)
            extents = page.get_extents(Atspi.CoordType.WINDOW)
            wx, wy, _ = app._x_window_origin(page)
            left, top = wx + extents.x, wy + extents.y

            app.press('ctrl+alt+shift+4')
            overlay = app.wait_for(None, 'Capture an Area')
            # Eight points or less is a slip: the overlay stays, nothing is captured.
            self.drag(desk, (left + 40, top + 40), (left + 46, top + 140))
            time.sleep(0.5)
            self.assertIsNotNone(app.find(None, 'Capture an Area'))
            self.assertIsNone(app.find('label', 'Copied to the clipboard'))

            self.drag(desk, (left + 50, top + 50), (left + 250, top + 250))
            app.wait_for('label', 'Copied to the clipboard')
            app.wait_gone(None, 'Capture an Area')
            shot = desk.scratch / 'area.png'
            self.assertTrue(until('a picture on the clipboard', lambda: desk.clipboard_png(shot)))
            picture = GdkPixbuf.Pixbuf.new_from_file(str(shot))
            self.assertAlmostEqual(picture.get_width(), 200, delta=2)
            self.assertAlmostEqual(picture.get_height(), 200, delta=2)
            for x, y in [(5, 5), (100, 100), (190, 190)]:
                self.assertEqual(pixel(picture, x, y), (255, 0, 0))

            # Space on the overlay takes the whole page, at twice its size.
            app.press('ctrl+alt+shift+4')
            overlay = app.wait_for(None, 'Capture an Area')
            app.press('space')
            app.wait_gone(None, 'Capture an Area')
            whole = desk.scratch / 'whole.png'

            def whole_page():
                if not desk.clipboard_png(whole):
                    return False
                return GdkPixbuf.Pixbuf.new_from_file(str(whole)).get_width() >= 1800
            until('the whole page on the clipboard', whole_page)
            picture = GdkPixbuf.Pixbuf.new_from_file(str(whole))
            self.assertEqual(pixel(picture, 300, 300), (255, 0, 0))
            self.assertEqual(pixel(picture, 900, 300), (0, 255, 0))
            self.assertEqual(pixel(picture, 1500, 300), (0, 0, 255))
            self.assertEqual(pixel(picture, 1900, 700), (255, 255, 255))
            del overlay

            # Left alone, the card goes after its nine seconds.
            desk.xdotool('mousemove', '--sync', str(left + 400), str(top + 200))
            app.wait_for('label', 'Copied to the clipboard')
            app.wait_gone('label', 'Copied to the clipboard', seconds=15)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
