"""Little Vimek on a display without a compositor (plain Xvfb, as many X11 desktops without
effects): the bar's window is its card, as tall as the rows it shows, and what lies beneath
stays in sight, instead of a 620 × 420 grey box with the card at its top."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

INK = 140  # a channel darker than this is text or a glyph, never the card's light plate


def geometry(desk, wid):
    values = dict(line.split('=', 1) for line in desk.xdotool('getwindowgeometry', '--shell', wid).split() if '=' in line)
    return int(values['X']), int(values['Y']), int(values['WIDTH']), int(values['HEIGHT'])


def has_ink(rows):
    return any(min(pixel) < INK for row in rows for pixel in row)


class LittleVimekCard(unittest.TestCase):
    def shown_bar(self, desk):
        found = desk.shown_windows('--name', '^Little Vimek$')
        return found[0] if found else None

    def settle(self, desk, wid):
        """Waits until the window keeps its size and place between two looks."""
        def still():
            first = geometry(desk, wid)
            time.sleep(0.3)
            return geometry(desk, wid) == first
        until('the bar to keep its size', still, 10)

    def assertWindowIsTheCard(self, desk, wid, before, what):
        x, y, width, height = geometry(desk, wid)
        self.assertEqual(width, 620, what)
        self.assertLess(height, 300, what)
        # The key hints are the card's last line: they show in the window's bottom strip, so
        # no empty plate is left under the card.
        self.assertTrue(has_ink(desk.pixels(x + 8, y + height - 30, 300, 26)), what)
        # Beneath the window the browser shows as it did before the bar came up.
        below = desk.pixels(x, y + height + 4, width, 60)
        self.assertEqual(below, [row[x:x + width] for row in before[y + height + 4:y + height + 64]], what)
        return height

    def test_without_a_compositor_the_window_is_the_card_and_follows_its_rows(self):
        pages = {'/start': '<title>Start page</title><p>start', '/two': '<title>Second page</title><p>two'}
        with PageServer(pages) as server, Desktop() as desk:
            app = desk.launch([server.url('/start'), server.url('/two')])
            app.wait_for('list item', 'Second page')
            # The screen as it is before the bar shows, to compare what lies beneath it.
            app.focus_window()
            before = desk.pixels(0, 0, *desk.size)

            app.press('shift+alt+space')
            wid = until('the bar', lambda: self.shown_bar(desk), 15)
            app.wait_for('list item', 'Second page', within=app.window('Little Vimek'))
            desk.screenshot('little-vimek-without-compositor')
            self.settle(desk, wid)
            recent = self.assertWindowIsTheCard(desk, wid, before, 'recent tabs')

            # More rows make a taller card, and the window grows with it.
            app.type('page')
            until('the rows for what was typed', lambda: app.find('list item', 'page', contains=True,
                                                                  within=app.window('Little Vimek')) and
                  geometry(desk, wid)[3] > recent, 15)
            self.settle(desk, wid)
            desk.screenshot('little-vimek-without-compositor-rows')
            self.assertWindowIsTheCard(desk, wid, before, 'rows for "page"')

            # Fewer rows again: the window shrinks back to the card.
            app.press('ctrl+a', 'BackSpace')
            until('the window to shrink back', lambda: geometry(desk, wid)[3] == recent, 15)
            self.settle(desk, wid)
            self.assertWindowIsTheCard(desk, wid, before, 'the recent tabs again')
            app.press('Escape')
            until('the bar to hide', lambda: self.shown_bar(desk) is None, 15)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
