"""Pages open new windows the way they asked: a sized popup window of its own, or a tab
beside the page; the page can close what it opened, and a site whose popups are blocked
opens nothing."""

import json
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# Each page is one button over the whole page, so a click anywhere on the page presses it.
COVER = '<style>button{position:fixed;inset:0;width:100%;height:100%}</style>'
PAGES = {
    '/opener': '<title>Opener</title>' + COVER +
               '<button onclick="window.open(\'/popup\', \'\', \'width=400\')">open</button>',
    '/popup': '<title>Popup</title>' + COVER + '<button onclick="window.close()">close</button>',
    '/tabs': '<title>Tabs</title>' + COVER + '<button onclick="window.open(\'/child\')">open</button>',
    '/child': '<title>Child</title>' + COVER + '<button onclick="window.close()">close</button>',
}


class Popups(unittest.TestCase):
    def test_a_sized_popup_gets_its_own_window_and_closes_itself(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/opener')])
            app.wait_for('list item', 'Opener')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            popup = until('the popup window', lambda: app.window('127.0.0.1'))
            until('the popup page', lambda: '/popup' in server.paths())
            size = popup.get_extents(Atspi.CoordType.WINDOW)
            self.assertEqual((size.width, size.height), (400, 640))
            self.assertEqual(len(app.find_all('list item', 'Popup')), 0, 'a popup is no tab')

            view = until('the popup page', lambda: app.find('filler', 'WebKitWebView', within=popup))
            app.click(view)
            until('the popup to close itself', lambda: app.window('127.0.0.1') is None)
            app.wait_for('list item', 'Opener')
            self.assertEqual(app.quit(), 0, app.output())

    def test_an_unsized_window_is_a_tab_and_blocked_sites_open_nothing(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/tabs')])
            app.wait_for('list item', 'Tabs')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            child = app.wait_for('list item', 'Child')
            until('the child tab in front', lambda: 'Child' in app.selected_names())
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_gone('list item', 'Child')
            app.wait_for('list item', 'Tabs')
            self.assertIsNotNone(child)
            self.assertEqual(app.quit(), 0, app.output())

            settings = json.loads((desk.config / 'settings.json').read_text())
            settings['sitePermissions'] = {'127.0.0.1|popups': False}
            desk.write_settings(settings)
            asked = server.paths().count('/child')
            again = desk.launch([server.url('/tabs')])
            again.wait_for('list item', 'Tabs')
            again.click(again.wait_for('filler', 'WebKitWebView'))
            again.wait_for('label', "Blocked a pop-up from 127.0.0.1. Allow it in the site's settings.")
            self.assertEqual(server.paths().count('/child'), asked, 'nothing was opened')
            self.assertEqual(again.find_all('list item', 'Child'), [])
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
