"""A question over a window leaves the window's own title bar uncovered: the bar is not shaded,
the card's shade begins below it, the menu in the bar waits for the answer, and the window's
close button closes the window, the question with it, in the side layout at half a laptop
screen and with the tabs on top at 1920 × 1080."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

PAGE = '''<title>Asking page</title>
<style>body{margin:0;background:#fff}button{position:fixed;inset:0;width:100%;height:100%;opacity:0}</style>
<button onclick="document.title = 'answered ' + confirm('Go on?')">go</button>'''


class CardTitleBar(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer({'/': PAGE}).__enter__()
        cls.desk = Desktop(size=(1920, 1080)).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def check(self, layout, width, height):
        desk = self.desk
        desk.write_settings({'welcomed': True, 'layout': layout})
        app = desk.launch([self.server.url('/')], extra_env={'VIMEK_PROFILE': layout})
        app.wait_for(None, 'Asking page')
        wid = desk.shown_windows('--pid', str(app.pid), '--name', '^Vimek$')[-1]
        desk.xdotool('windowsize', wid, str(width), str(height))
        time.sleep(1.0)
        close = app.wait_for('push button', 'Close', within=app.window('Vimek'))
        menu = app.wait_for('push button', 'Main Menu', within=app.window('Vimek'))
        cx, cy = app.center(close)
        mx, my = app.center(menu)
        # A spot of the bar between the menu and the window's buttons, and one of the page.
        bar_spot = ((mx + cx) // 2, cy)
        page_x, page_y = app.center(app.wait_for('filler', 'WebKitWebView'))
        before = desk.pixel(*bar_spot), desk.pixel(page_x, page_y + 150)

        app.click(app.wait_for('filler', 'WebKitWebView'))
        app.wait_for('label', 'Go on?')
        desk.xdotool('mousemove', '--sync', str(page_x), str(page_y + 150))
        time.sleep(1.0)
        desk.screenshot(f'card-title-bar-{layout}-{width}')
        where = f'{layout} layout at {width} × {height}'
        self.assertEqual(desk.pixel(*bar_spot), before[0], f'the title bar is shaded ({where})')
        self.assertLess(sum(desk.pixel(page_x, page_y + 150)), sum(before[1]) - 30, f'the page is not shaded ({where})')
        ok = app.wait_for('push button', 'OK')
        self.assertGreaterEqual(app.origin(ok)[1], cy, f'the card reaches into the title bar ({where})')

        # The card's layer took the window's content in: the tree names its controls anew.
        menu = app.wait_for('push button', 'Main Menu', within=app.window('Vimek'))
        close = app.wait_for('push button', 'Close', within=app.window('Vimek'))
        # The menu in the bar waits for the answer: a press on it opens nothing.
        app.click(menu)
        time.sleep(1.0)
        self.assertIsNone(app.find('menu item', 'New Window'), f'the menu opened behind the question ({where})')
        self.assertIsNotNone(app.find('label', 'Go on?'))

        app.click(close)
        until('the window to close', lambda: app.process.poll() is not None, 20)
        self.assertEqual(app.process.returncode, 0, app.output())
        app.check_log()

    def test_the_title_bar_stays_outside_the_card_and_its_close_button_closes_the_window(self):
        for layout, width, height in (('side', 640, 480), ('top', 1920, 1080)):
            with self.subTest(layout=layout):
                try:
                    self.check(layout, width, height)
                finally:
                    # One program runs at a time: a second start would hand its window to it.
                    for app in self.desk.apps:
                        app.kill()


if __name__ == '__main__':
    e2e_main()
