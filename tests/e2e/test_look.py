"""What the screen shows over a page, judged by its pixels: the palette and the find bar
stand on opaque plates, their text reads at a contrast of at least 4.5:1 in light, dark and
private windows, and the sidebar keeps its width whatever a tab's title."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, contrast, e2e_main, text_contrast, until

MAGENTA = (255, 0, 255)
FRESH = {'Cache-Control': 'no-store'}
# A page of one pure colour: anything of it inside an overlay is the page showing through.
PAGE = (200, FRESH, '<title>Magenta</title><body style="margin:0;background:#f0f;height:3000px">'
                    '<p style="color:#f0f">magenta magenta magenta</p></body>')
LONG_TITLE = ('Release notes for the documentation of every module ' * 5)[:200]
PAGES = {
    '/magenta': PAGE,
    '/short': (200, FRESH, '<title>Short</title><p>Short'),
    '/long': (200, FRESH, f'<title>{LONG_TITLE}</title><p>Long'),
}
# The plates of the browser's named colours (ui/NamedColors.cpp): light, dark and private.
PLATES = {'light': (0xf7, 0xf7, 0xf8), 'dark': (0x2a, 0x2a, 0x2d), 'private': (0x33, 0x31, 0x3d)}


def near(a, b, slack=6):
    return all(abs(x - y) <= slack for x, y in zip(a, b))


class Look(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGES).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, args, profile):
        app = self.desk.launch(args, extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
        return app

    def patch(self, desk, app, node, left, top, width, height):
        """Pixel rows of a rectangle given relative to the node's top-left corner."""
        x, y = app.origin(node)
        return desk.pixels(x + left, y + top, width, height)

    def assert_plate(self, rows, scheme, what):
        colours = {pixel for row in rows for pixel in row}
        self.assertFalse(any(near(c, MAGENTA, 60) for c in colours), f'the page shows through the {what} ({scheme})')
        common = max(colours, key=lambda c: sum(row.count(c) for row in rows))
        self.assertTrue(near(common, PLATES[scheme]), f'the {what} stands on {common}, not the {scheme} plate')

    def check_palette(self, desk, app, scheme):
        app.press('ctrl+t')
        field = app.wait_for('text', 'Search or enter address')
        app.type('Magenta')
        results = until('the palette rows', lambda: app.find('list', 'Results'))
        row = app.wait_for('list item', 'Magenta', within=results)
        time.sleep(0.5)
        desk.screenshot(f'look-palette-{scheme}')
        extents = field.get_extents(0)
        # The field's right end holds no text: only the plate.
        self.assert_plate(self.patch(desk, app, field, extents.width - 50, 4, 40, extents.height - 8), scheme,
                          'palette')
        box = row.get_extents(0)
        backdrop, ink, ratio = text_contrast(self.patch(desk, app, row, 0, 0, min(box.width, 300), box.height))
        self.assertGreaterEqual(ratio, 4.5, f'palette row text {ink} on {backdrop} ({scheme})')
        app.press('Escape')
        app.wait_gone('list', 'Results')

    def check_find_bar(self, desk, app, scheme):
        app.press('ctrl+f')
        field = app.wait_for('text', 'Find on page')
        app.type('magenta')
        time.sleep(0.5)
        desk.screenshot(f'look-find-{scheme}')
        extents = field.get_extents(0)
        self.assert_plate(self.patch(desk, app, field, extents.width - 30, 3, 20, extents.height - 6), scheme,
                          'find bar')
        backdrop, ink, ratio = text_contrast(self.patch(desk, app, field, 0, 0, min(extents.width, 120),
                                                        extents.height))
        self.assertGreaterEqual(ratio, 4.5, f'find bar text {ink} on {backdrop} ({scheme})')
        app.press('Escape')

    def test_overlays_are_opaque_and_readable_in_light_dark_and_private_windows(self):
        desk = self.desk
        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                desk.write_settings({'theme': scheme})
                app = self.launch([self.server.url('/magenta')], f'look-{scheme}')
                app.wait_for('list item', 'Magenta')
                time.sleep(1.0)
                self.check_palette(desk, app, scheme)
                self.check_find_bar(desk, app, scheme)
                if scheme == 'light':
                    app.press('ctrl+shift+n')
                    until('a private window', lambda: len(app.windows()) >= 2)
                    time.sleep(1.0)
                    app.press('ctrl+t')
                    app.type(self.server.url('/magenta'))
                    app.press('Return')
                    until('the private tab', lambda: len(app.find_all('list item', 'Magenta')) >= 2)
                    time.sleep(1.0)
                    self.check_palette(desk, app, 'private')
                    self.check_find_bar(desk, app, 'private')
                self.assertEqual(app.quit(), 0, app.output())

    def test_a_long_title_leaves_the_sidebar_its_width(self):
        desk = self.desk
        if True:
            app = self.launch([self.server.url('/short')], 'look-long')
            short = app.wait_for('list item', 'Short')
            time.sleep(0.5)
            before = short.get_extents(0).width
            app.open_tab(self.server.url('/long'), LONG_TITLE)
            time.sleep(1.0)
            desk.screenshot('look-long-title')
            rows = app.find_all('list item', LONG_TITLE) + app.find_all('list item', 'Short')
            widths = {row.get_extents(0).width for row in rows}
            self.assertEqual(widths, {before}, 'every tab row keeps the column width')
            self.assertLess(before, 400)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
