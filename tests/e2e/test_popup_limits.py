"""A page opens one window for each click of the user's and none of its own accord, each
inside the screen's work area and with its origin in a line above the page; a popup refused
says so, and a site the user allows opens what it asks."""

import json
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# Each opener is one button over the whole page; its title says " ready" once loaded.
COVER = ('<style>button{position:fixed;inset:0;width:100%;height:100%}</style>'
         '<script>addEventListener("load", () => { document.title += " ready"; })</script>')
OPENERS = {
    'loop': '<button onclick="for (let i = 0; i < 20; i++) window.open(\'POPUP?\' + i, \'w\' + i, \'width=300,height=200\')">open</button>',
    'tab-loop': '<button onclick="for (let i = 0; i < 20; i++) window.open(\'POPUP?tab\' + i)">open</button>',
    'oversize': '<button onclick="window.open(\'POPUP?big\', \'big\', \'width=6000,height=6000\')">open</button>',
    'no-gesture': '<button>nothing</button><script>setTimeout(() => window.open(\'POPUP?alone\', \'alone\', \'width=300,height=200\'), 1500)</script>',
}


class PopupLimits(unittest.TestCase):
    def popups(self, app, origin):
        return [w for w in app.windows() if origin in (w.get_name() or '')
                and (w.get_state_set().contains(Atspi.StateType.VISIBLE))]

    def test_one_window_per_click_inside_the_work_area_with_its_origin(self):
        with PageServer({}) as server, PageServer({'/popup': '<title>Popup</title><p>Popup page.'}) as other, \
                Desktop() as desk:
            origin = f'http://127.0.0.1:{other.port}'
            opener = f'http://127.0.0.1:{server.port}'
            blocked = f"Blocked a pop-up from {opener}. Allow it in the site's settings."
            for name, body in OPENERS.items():
                server.routes[f'/{name}'] = f'<title>{name}</title>' + COVER + body.replace('POPUP', other.url('/popup'))
            app = desk.launch([server.url('/loop')])

            # A loop behind one click: one popup, the rest refused with a word.
            app.wait_for('list item', 'loop ready')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            popup = until('the popup', lambda: (self.popups(app, origin) or [None])[0])
            app.wait_for('label', blocked)
            time.sleep(2)
            self.assertEqual(len(self.popups(app, origin)), 1)
            self.assertEqual(len([p for p in other.paths() if p.startswith('/popup')]), 1, other.paths())
            # The origin line, above the page and outside it.
            line = until('the origin line', lambda: app.find('label', origin, within=popup))
            view = app.find('filler', 'WebKitWebView', within=popup)
            self.assertLessEqual(line.get_extents(Atspi.CoordType.SCREEN).y + line.get_extents(Atspi.CoordType.SCREEN).height,
                                 view.get_extents(Atspi.CoordType.SCREEN).y)
            app.focus_window(popup)
            app.press('ctrl+w')
            until('the popup to close', lambda: not self.popups(app, origin), 10)

            # The same loop without a size, whose windows open as tabs: one tab.
            app.open_tab(server.url('/tab-loop'), 'tab-loop ready')
            app.wait_gone('label', blocked)
            app.click(app.find_all('filler', 'WebKitWebView')[-1])
            app.wait_for('label', blocked)
            app.wait_for('list item', 'Popup')
            time.sleep(2)
            self.assertEqual(len(app.find_all('list item', 'Popup')), 1)
            self.assertEqual(len([p for p in other.paths() if p.startswith('/popup?tab')]), 1, other.paths())

            # A window asked as large as 6000 by 6000 stays inside the screen, with room to spare.
            app.open_tab(server.url('/oversize'), 'oversize ready')
            app.click(app.find_all('filler', 'WebKitWebView')[-1])
            popup = until('the large popup', lambda: (self.popups(app, origin) or [None])[0])
            until('the large popup page', lambda: any('big' in p for p in other.paths()))
            time.sleep(1)
            size = popup.get_extents(Atspi.CoordType.SCREEN)
            screen = [int(n) for n in desk.xdotool('getdisplaygeometry').split()]
            self.assertLessEqual(size.width, screen[0] - 64)
            self.assertLessEqual(size.height, screen[1] - 64)
            app.find('label', origin, within=popup)
            app.focus_window(popup)
            app.press('ctrl+w')
            until('the popup to close', lambda: not self.popups(app, origin), 10)

            # No click: nothing opens, and the refusal is said.
            app.open_tab(server.url('/no-gesture'), 'no-gesture ready')
            app.wait_for('label', blocked)
            time.sleep(2)
            self.assertEqual(self.popups(app, origin), [])
            self.assertFalse([p for p in other.paths() if 'alone' in p])
            self.assertEqual(app.quit(), 0, app.output())

            # Once the user allows the site, it opens its window without a click.
            settings = json.loads((desk.config / 'settings.json').read_text())
            settings.setdefault('sitePermissions', {})[f'{opener}|popups'] = True
            desk.write_settings(settings)
            again = desk.launch([server.url('/no-gesture')])
            until('the allowed popup', lambda: self.popups(again, origin))
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
