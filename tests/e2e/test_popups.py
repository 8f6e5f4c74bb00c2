"""A page's sized new window opens as a popup window of its own, at the size it asked for,
and closes when its page closes itself."""

import json
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# Each page is one button over the whole page, so a click anywhere on the page presses it;
# its title says " ready" once the page has loaded, so that a click is never too early.
COVER = ('<style>button{position:fixed;inset:0;width:100%;height:100%}</style>'
         '<script>addEventListener("load", () => { document.title += " ready"; })</script>')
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
            app.wait_for('list item', 'Opener ready')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            popup = until('the popup window', lambda: app.window('127.0.0.1'))
            until('the popup page', lambda: '/popup' in server.paths())
            time.sleep(1)
            size = popup.get_extents(Atspi.CoordType.WINDOW)
            self.assertEqual((size.width, size.height), (400, 640))
            self.assertEqual(len(app.find_all('list item', 'Popup')), 0, 'a popup is no tab')

            view = until('the popup page', lambda: app.find('filler', 'WebKitWebView', within=popup))
            app.click(view)
            until('the popup to close itself', lambda: app.window('127.0.0.1') is None)
            app.wait_for('list item', 'Opener ready')

            # Ctrl+W closes a popup that has the keyboard, and only the popup.
            app.click(app.wait_for('filler', 'WebKitWebView'))
            popup = until('the popup window again', lambda: app.window('127.0.0.1'))
            until('the popup page again', lambda: app.find('filler', 'WebKitWebView', within=popup))
            app.focus_window(popup)
            until('the popup to have the keyboard', lambda: (f := app.focused()) is not None
                  and f.get_name() == 'WebKitWebView' and self.inside(f, popup))
            app.press('ctrl+w')
            until('Ctrl+W to close the popup', lambda: app.window('127.0.0.1') is None, 10)
            app.wait_for('list item', 'Opener ready')
            self.assertEqual(app.quit(), 0, app.output())

    def inside(self, node, window):
        while node is not None:
            if node == window:
                return True
            node = node.get_parent()
        return False


if __name__ == '__main__':
    e2e_main()
