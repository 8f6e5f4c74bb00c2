"""The current tab's row shows its buttons drawn from the moment the window opens, with the
pointer nowhere near it: the close button's cross on a plain tab's row, and on a pinned tab
that went elsewhere its back button and its close button's bar. Each button's box on screen
must hold the glyph, clearly apart from the row's surface around it, in the light look and
in the dark, at 640 px wide and in a big window."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, contrast, e2e_main, until, write_session

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
    '/home': '<title>Home page</title><p>home',
    '/away': '<title>Away page</title><p>away',
}


def backdrop(rows):
    """The most common colour of a grab: the surface under a row's few marks."""
    counts = {}
    for row in rows:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    return max(counts, key=counts.get)


def glyph_pixels(desk, app, button, surface):
    """How many pixels of the button's box on screen stand clearly apart from `surface`."""
    x, y = app.origin(button)
    box = button.get_extents(0)
    rows = desk.pixels(x, y, box.width, box.height)
    return sum(1 for row in rows for pixel in row
               if max(abs(a - b) for a, b in zip(pixel, surface)) > 40 and contrast(pixel, surface) > 1.5)


class TabRowButtonsDrawn(unittest.TestCase):
    def test_light_at_640_px(self):
        self.check('light', (640, 800))

    def test_dark_at_640_px(self):
        self.check('dark', (640, 800))

    def test_light_in_a_big_window(self):
        self.check('light', (1920, 1080))

    def test_dark_in_a_big_window(self):
        self.check('dark', (1920, 1080))

    def assert_drawn(self, desk, app, row_name, buttons, where):
        row = app.wait_for('list item', row_name)
        found = [app.wait_for('push button', name, within=row) for name in buttons]
        # The row's surface, read around its marks: the row's own box, mostly plain.
        left, top = app.origin(row)
        box = row.get_extents(0)
        surface = backdrop(desk.pixels(left, top, box.width, box.height))

        def counts():
            return [glyph_pixels(desk, app, button, surface) for button in found]

        # A row drawn on a busy machine may take a moment; a button never drawn stays blank.
        try:
            until('the buttons to be drawn', lambda: min(counts()) >= 4, 10, 0.5)
        except AssertionError:
            desk.screenshot(f'tab_row_buttons_{where}')
            self.fail(f'{where}: the glyphs of {buttons} on the current row "{row_name}" are not drawn '
                      f'(pixels apart from the row\'s {surface}: {counts()})')

    def check(self, scheme, size):
        where = f'{scheme}-{size[0]}'
        with PageServer(PAGES) as server, Desktop(size=size) as desk:
            desk.write_settings({'theme': scheme})
            write_session(desk.profile / 'session.json', [
                {'url': server.url('/away'), 'title': 'Away page', 'pinned': True, 'homeURL': server.url('/home')},
                {'url': server.url('/one'), 'title': 'First page'},
                {'url': server.url('/two'), 'title': 'Second page', 'current': True},
            ])
            # The pointer rests far from the column, where no row could take it for a hover.
            desk.xdotool('mousemove', '--sync', str(size[0] - 5), str(size[1] - 5))
            app = desk.launch()
            until('the current page to load', lambda: '/two' in server.paths())
            time.sleep(0.5)
            self.assert_drawn(desk, app, 'Second page', ['Close tab'], where)
            desk.screenshot(f'tab_row_buttons_{where}')

            # The pinned tab that went elsewhere becomes current from the keyboard: its row
            # shows the way back home and its own close button, still without the pointer.
            app.focus_window()
            app.press('ctrl+1')
            until('the pinned tab to be current', lambda: app.selected_names() == ['Away page'])
            self.assert_drawn(desk, app, 'Away page', ['Back to pinned page', 'Close pinned tab'], where)
            desk.screenshot(f'tab_row_buttons_{where}_pinned')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
