"""A page's new window without a size opens as a tab beside the page and closes when its page
closes itself; a site whose popups are blocked opens nothing and says so.

One test per file: the accessibility tree is read over one desktop's bus per process."""

import json
import unittest

from test_popups import PAGES
from vimek_e2e import Desktop, PageServer, e2e_main, until


class PopupTabs(unittest.TestCase):
    def test_an_unsized_window_is_a_tab_and_blocked_sites_open_nothing(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/tabs')])
            app.wait_for('list item', 'Tabs ready')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            child = app.wait_for('list item', 'Child ready')
            until('the child tab in front', lambda: 'Child ready' in app.selected_names())
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_gone('list item', 'Child ready')
            app.wait_for('list item', 'Tabs ready')
            self.assertIsNotNone(child)
            self.assertEqual(app.quit(), 0, app.output())

            settings = json.loads((desk.config / 'settings.json').read_text())
            settings['sitePermissions'] = {f'http://127.0.0.1:{server.port}|popups': False}
            desk.write_settings(settings)
            asked = server.paths().count('/child')
            again = desk.launch([server.url('/tabs')])
            again.wait_for('list item', 'Tabs ready')
            again.click(again.wait_for('filler', 'WebKitWebView'))
            again.wait_for('label', f"Blocked a pop-up from http://127.0.0.1:{server.port}. Allow it in the site's settings.")
            self.assertEqual(server.paths().count('/child'), asked, 'nothing was opened')
            self.assertEqual(again.find_all('list item', 'Child ready'), [])
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
