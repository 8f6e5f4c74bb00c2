"""The keys a Linux user expects, pressed for real: history, reload, tabs, the address, stop."""

import json
import threading
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# No page of these may come from a cache: each visit shows in the server's log.
FRESH = {'Cache-Control': 'no-store'}
hang = threading.Event()


def page(title, body=''):
    return (200, FRESH, f'<title>{title}</title><p style="height:2000px">{body}')


def never_finishes(handler):
    # Keeps the page loading until the test ends, so that only Stop can end the load.
    hang.wait(60)
    return (200, {}, b'')


# A web app that keeps F5 and Escape for itself and reports each to the server.
KEEPER = ('<title>Keeper</title><script>document.addEventListener("keydown", (e) => {'
          ' if (e.key === "F5" || e.key === "Escape") { e.preventDefault(); fetch("/kept?" + e.key); } });'
          '</script><p style="height:2000px">keeper')

PAGES = {
    '/a': page('Page A'),
    '/b': page('Page B'),
    '/keeper': (200, FRESH, KEEPER),
    '/slow': page('Slow page', '<img src="/hang">'),
    '/hang': never_finishes,
}


class Keys(unittest.TestCase):
    # One desktop for the module (the accessibility bus is set up once per process); each
    # test runs the program on a profile of its own.
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGES).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        hang.set()
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, args):
        self.profile = self.id().rsplit('.', 1)[-1]
        app = self.desk.launch(args, extra_env={'VIMEK_PROFILE': self.profile})
        # One instance per desktop: a program left running would take the next test's links.
        self.addCleanup(app.kill)
        return app

    def visits(self, path):
        return [r for r in self.server.requests if r['path'] == path]

    def go(self, app, path, title):
        app.press('ctrl+l')
        app.type(self.server.url(path))
        app.press('Return')
        app.wait_for('list item', title)

    def current_address(self, app):
        pill = app.wait_for('push button', 'Address: ', contains=True)
        return pill.get_name().removeprefix('Address: ')

    def test_history_and_reload_keys_and_the_mouse_buttons(self):
        app = self.launch([self.server.url('/a')])
        app.wait_for('list item', 'Page A')
        self.go(app, '/b', 'Page B')

        app.press('alt+Left')
        until('Alt+Left to go back', lambda: self.current_address(app) == self.server.url('/a'))
        app.press('alt+Right')
        until('Alt+Right to go forward', lambda: self.current_address(app) == self.server.url('/b'))

        # The back button over the page, the forward button over the sidebar.
        app.click(app.wait_for('filler', 'WebKitWebView'), button=8)
        until('button 8 to go back', lambda: self.current_address(app) == self.server.url('/a'))
        app.click(app.wait_for('push button', 'New tab'), button=9)
        until('button 9 to go forward', lambda: self.current_address(app) == self.server.url('/b'))
        self.assertFalse(app.find('text', 'Search or enter address'),
                         'button 9 over the New Tab button is no click on it')

        before = len(self.visits('/b'))
        app.press('F5')
        until('F5 to reload', lambda: len(self.visits('/b')) == before + 1)
        self.assertNotIn('no-cache', self.visits('/b')[-1]['headers'].get('Cache-Control', ''))
        app.press('ctrl+F5')
        until('Ctrl+F5 to reload', lambda: len(self.visits('/b')) == before + 2)
        last = self.visits('/b')[-1]['headers']
        self.assertIn('no-cache', last.get('Cache-Control', '') + last.get('Pragma', ''),
                      'Ctrl+F5 reloads past the caches')
        self.assertEqual(app.quit(), 0, app.output())

    def test_tab_keys_switch_and_move_the_current_tab(self):
        app = self.launch([self.server.url('/a'), self.server.url('/b')])
        app.wait_for('list item', 'Page A')
        app.wait_for('list item', 'Page B')
        until('the last link to be the current tab', lambda: self.current_address(app) == self.server.url('/b'))

        app.press('ctrl+Page_Up')
        until('Ctrl+Page Up to select the tab above', lambda: self.current_address(app) == self.server.url('/a'))
        app.press('ctrl+Page_Down')
        until('Ctrl+Page Down to select the tab below', lambda: self.current_address(app) == self.server.url('/b'))

        def rows_top_down():
            rows = [app.find('list item', 'Page A'), app.find('list item', 'Page B')]
            if not all(rows):
                return None
            return [r.get_name() for r in sorted(rows, key=lambda r: app.center(r)[1])]

        app.press('ctrl+shift+Page_Up')
        until('Ctrl+Shift+Page Up to move the tab up', lambda: rows_top_down() == ['Page B', 'Page A'])
        self.assertEqual(self.current_address(app), self.server.url('/b'), 'the moved tab stays current')
        app.press('ctrl+shift+Page_Up')
        app.press('ctrl+shift+Page_Down')
        until('Ctrl+Shift+Page Down to move it back down', lambda: rows_top_down() == ['Page A', 'Page B'])
        app.press('ctrl+shift+Page_Up')
        until('the tab to move up again', lambda: rows_top_down() == ['Page B', 'Page A'])
        self.assertEqual(app.quit(), 0, app.output())
        session = json.loads((self.desk.scratch / 'data' / self.profile / 'session.json').read_text())
        self.assertEqual([t['url'] for t in session['tabs']], [self.server.url('/b'), self.server.url('/a')])

    def test_a_page_keeps_the_keys_it_cancels(self):
        app = self.launch([self.server.url('/keeper')])
        app.wait_for('list item', 'Keeper')
        until('the page to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView')

        app.press('F5')
        until('the page to get F5', lambda: self.visits('/kept?F5'))
        # Ctrl+R is the browser's alone; when its reload arrives, an F5 reload would have
        # come before it.
        app.press('ctrl+r')
        until('Ctrl+R to reload', lambda: len(self.visits('/keeper')) == 2)
        app.press('Escape')
        until('the page to get Escape', lambda: self.visits('/kept?Escape'))
        self.assertEqual(len(self.visits('/keeper')), 2, 'F5 stayed with the page')
        self.assertEqual(app.quit(), 0, app.output())

    def test_escape_stops_loading_and_f6_goes_to_the_address(self):
        app = self.launch([self.server.url('/a')])
        app.wait_for('list item', 'Page A')
        self.go(app, '/slow', 'Slow page')
        until('the image to be asked for', lambda: self.visits('/hang'))
        app.wait_for('push button', 'Stop')
        app.press('Escape')
        app.wait_gone('push button', 'Stop')

        app.press('F6')
        field = app.wait_for('text', 'Search or enter address')
        until('the address field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')
        until('the page to have the keyboard again', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
