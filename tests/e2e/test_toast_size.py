"""A toast's pill fits its message: a message long enough to wrap onto a second line ends as
close to the pill's edge as a short one does, at half a laptop screen and at 1920 × 1080."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# Breaks after a hyphen well short of the widest the message may grow.
LONG_PATH = ('/the-history-of-the-printing-press-in-europe-and-its-many-effects-on-society-and-culture'
             '-over-five-long-centuries')
PAGES = {LONG_PATH: '<title>Long address</title><p>Long', '/s': '<title>Short address</title><p>Short'}
SIZES = ((640, 480), (1920, 1080))
# The pill's padding before and after its text.
PADDING = 14


class ToastSize(unittest.TestCase):
    def pill_and_text(self, desk, app):
        """The left and right edges on screen of the toast's pill and of its text's ink, once
        the toast has come to rest. The pill is centred near the window's bottom edge."""
        window = app.window('Vimek')
        x, y = app.origin(window)
        # The window's content, inside the frame GTK draws around it without a compositor.
        frame = window.get_extents(Atspi.CoordType.WINDOW)
        width, height = frame.width, frame.height

        def read():
            column = [row[0] for row in desk.pixels(x + width // 2, y + height // 2, 1, height // 2)]
            dark = [i for i, pixel in enumerate(column) if max(pixel) < 90]
            if not dark:
                return None
            top, bottom = y + height // 2 + min(dark), y + height // 2 + max(dark)
            middle = desk.pixels(x, (top + bottom) // 2, width, 1)[0]
            # The pill is the dark through its middle; its letters break that dark only for a
            # pixel or few, the page beside it for longer.
            def is_dark(c):
                return 0 <= c < width and max(middle[c]) < 90
            left = right = width // 2
            while any(is_dark(left - step) for step in range(1, 7)):
                left -= 1
            while any(is_dark(right + step) for step in range(1, 7)):
                right += 1
            while not is_dark(left):
                left += 1
            while not is_dark(right):
                right -= 1
            rows = desk.pixels(x + left, top, right - left + 1, bottom - top + 1)
            # The text is the light ink inside the pill; light pixels outside the dark of
            # their own row are the page beside the capsule's rounded ends.
            ink = set()
            for row in rows:
                inside = [c for c, pixel in enumerate(row) if max(pixel) < 90]
                if inside:
                    ink.update(c for c in range(inside[0], inside[-1]) if min(row[c]) > 170)
            return (left, right, left + min(ink), left + max(ink), top, bottom) if ink else None
        first = None
        end = time.monotonic() + 10
        while time.monotonic() < end:
            again = read()
            if again and again == first:
                return again[:4]
            first = again
            time.sleep(0.1)
        self.fail('the toast never came to rest')

    def test_the_pill_ends_where_its_text_does(self):
        with PageServer(PAGES) as server, Desktop(size=(1920, 1080)) as desk:
            desk.write_settings({'welcomed': True})
            app = desk.launch([server.url(LONG_PATH), server.url('/s')])
            app.wait_for('list item', 'Short address')
            wid = desk.shown_windows('--pid', str(app.pid), '--name', '^Vimek$')[-1]
            for width, height in SIZES:
                desk.xdotool('windowsize', wid, str(width), str(height))
                time.sleep(0.8)
                for title, path in (('Long address', LONG_PATH), ('Short address', '/s')):
                    app.click(app.wait_for('list item', title))
                    until(f'"{title}" to be the current tab',
                          lambda: app.find('push button', server.url(path)[len('http://'):], contains=True))
                    app.press('ctrl+shift+c')
                    label = app.wait_for('label', 'Copied ' + server.url(path))
                    left, right, ink_left, ink_right = self.pill_and_text(desk, app)
                    desk.screenshot(f'toast-size-{width}-{path.count("-")}')
                    where = f'"{title}" at {width} × {height}'
                    self.assertLessEqual(right - left, width, f'the pill is wider than the window ({where})')
                    # The text's ink starts a pixel or two inside its box at either end.
                    for side, gap in (('before', ink_left - left), ('after', right - ink_right)):
                        self.assertLessEqual(abs(gap - PADDING), 4, f'{gap} px of pill {side} the text ({where})')
                    app.wait_gone('label', 'Copied ' + server.url(path))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
