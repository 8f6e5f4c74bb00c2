"""Other browsers' profiles are found where the desktop keeps configuration: a Chromium
profile under $XDG_CONFIG_HOME gets its import row in Settings › General, and Import brings
its bookmarks over."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

BOOKMARKS = {'version': 1, 'roots': {
    'bookmark_bar': {'type': 'folder', 'name': 'Bookmarks bar', 'children': [
        {'type': 'url', 'name': 'Zebra crossing', 'url': 'https://zebra.example/'}]},
    'other': {'type': 'folder', 'name': 'Other bookmarks', 'children': []}}}


class OtherBrowsers(unittest.TestCase):
    def test_a_chromium_profile_in_the_config_folder_is_offered(self):
        with PageServer({'/': '<title>Start</title>'}) as server, Desktop() as desk:
            profile = desk.scratch / 'config' / 'chromium' / 'Default'
            profile.mkdir(parents=True)
            (profile / 'Bookmarks').write_text(json.dumps(BOOKMARKS))
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Start')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            app.click(app.wait_for('push button', 'General'))
            app.click(app.wait_for('push button', 'Import from Chromium'))
            app.wait_for('label', 'Brought over 1 bookmark from Chromium', contains=True)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
