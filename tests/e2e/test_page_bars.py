"""The bar that offers to save a sent password stands above the page in its own room: the page
moves down for it, so a field at the page's top stays in sight and can be typed into while the
bar shows, in a window as narrow as half a laptop screen too, where the bar's text and buttons
stay whole inside the page."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

FORM = '''<title>Sign in</title>
<form method="post" action="/signed-in">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px">
<input name="pass" id="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
<button id="go" type="submit" style="position:absolute;left:20px;top:140px;width:300px;height:40px">Sign in</button>
</form>'''
NOTES = '''<title>Notes</title><textarea id="notes" style="position:absolute;left:10px;top:4px;width:300px;height:60px"></textarea>
<script>document.getElementById('notes').addEventListener('input', e => document.title = 'Typed ' + e.target.value)</script>'''


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


class PageBars(unittest.TestCase):
    def test_the_save_bar_takes_its_room_above_the_page(self):
        pages = {'/login': FORM, '/signed-in': NOTES}
        with PageServer(pages) as server, Desktop() as desk:
            app = desk.launch([f'http://localhost:{server.port}/login'])
            app.wait_for('list item', 'Sign in')
            wid = desk.shown_windows('--pid', str(app.pid))[-1]
            desk.xdotool('windowsize', wid, '640', '480')
            time.sleep(1.0)
            page = app.wait_for('filler', 'WebKitWebView')
            click_in_page(app, page, 170, 40)
            app.type('ann')
            click_in_page(app, page, 170, 100)
            app.type('s3cret pass')
            app.press('Return')
            headline = app.wait_for('label', 'Save this password in your keyring?')
            app.wait_for('list item', 'Notes')
            time.sleep(0.8)
            desk.screenshot('page-bars-save')
            bar = headline.get_parent()
            while bar.get_role_name() not in ('panel', 'filler') or bar.get_extents(Atspi.CoordType.WINDOW).height < 40:
                bar = bar.get_parent()
            bar_box = bar.get_extents(Atspi.CoordType.WINDOW)
            page_box = app.wait_for('filler', 'WebKitWebView').get_extents(Atspi.CoordType.WINDOW)
            self.assertGreaterEqual(page_box.y, bar_box.y + bar_box.height - 1, 'the bar covers the page')
            self.assertLessEqual(bar_box.x + bar_box.width, page_box.x + page_box.width + 1,
                                 'the bar reaches past the page')
            for name in ('Never for This Site', 'Save'):
                button = app.wait_for('push button', name).get_extents(Atspi.CoordType.WINDOW)
                self.assertLessEqual(button.x + button.width, page_box.x + page_box.width + 1, f'{name} is cut off')
            # The notes field at the page's very top takes what is typed while the bar shows.
            click_in_page(app, app.wait_for('filler', 'WebKitWebView'), 100, 30)
            app.type('hello')
            app.wait_for('list item', 'Typed hello')
            app.wait_for('label', 'Save this password in your keyring?')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
