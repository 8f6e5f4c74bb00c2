"""The site panel on the address pill, opened from the command palette and used with the
keys: its switches write the site lists once each, a permission is stored under the site,
and clearing the site's data signs the page out."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

COOKIE = {'sent': False}


def site(handler):
    # Only the first answer sets the cookie: after it is cleared nothing is stored again.
    headers = {'Cache-Control': 'no-store'}
    if not COOKIE['sent']:
        COOKIE['sent'] = True
        headers['Set-Cookie'] = 'sid=1; Path=/; Max-Age=3600'
    return (200, headers, '<title>Site page</title><p>Hello')


class SitePanel(unittest.TestCase):
    def open_panel(self, app):
        app.press('ctrl+k')
        field = app.wait_for('text', 'Search or enter address')
        until('the palette to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        app.type('Settings for 127')
        app.wait_for('list item', 'Settings for 127.0.0.1', contains=True)
        app.press('Return')
        return app.wait_for('check box', 'JavaScript')

    def press_on(self, app, role, name, key='space'):
        """Moves the keyboard to the control with Tab and presses `key` on it: controls inside
        a popover report no usable screen position, so a keyboard user's way it is."""
        for _ in range(40):
            node = app.focused()
            if node is not None and node.get_role_name() == role and node.get_name() == name:
                app.press(key)
                return
            app.press('Tab')
        raise AssertionError(f'no {role} "{name}" takes the keyboard')

    def test_switches_a_permission_and_clearing_site_data(self):
        with PageServer({'/site': site}) as server, Desktop() as desk:
            app = desk.launch([server.url('/site')])
            app.wait_for('list item', 'Site page')
            until('the cookie to be set', lambda: COOKIE['sent'])

            self.open_panel(app)
            app.wait_for('label', 'Not secure: what you send can be read')
            app.wait_for('push button', 'No trackers on this page, 0 this week')

            before = server.paths().count('/site')
            self.press_on(app, 'check box', 'JavaScript')
            until('the page to reload', lambda: server.paths().count('/site') > before)
            self.press_on(app, 'check box', 'Block ads and trackers')
            app.wait_for('label', 'Ads allowed on 127.0.0.1')
            self.press_on(app, 'check box', 'Block ads and trackers')
            app.wait_for('label', 'Blocking ads on 127.0.0.1 again')
            self.press_on(app, 'check box', 'Block ads and trackers')
            app.wait_for('label', 'Ads allowed on 127.0.0.1')

            self.press_on(app, 'push button', 'Permissions', 'Return')
            app.wait_for('label', 'Camera')
            self.press_on(app, 'push button', 'Camera', 'Return')
            self.press_on(app, 'push button', 'Block', 'Return')
            until('the camera to show Block', lambda: app.find('label', 'Block', within=app.find('push button', 'Camera')))

            loads = [r for r in server.requests if r['path'] == '/site']
            self.assertIn('sid=1', loads[-1]['headers'].get('Cookie', ''), 'reloads carry the cookie')
            before = len(server.requests)
            self.press_on(app, 'push button', 'Clear Cookies and Data')
            app.wait_for('label', "Cleared cookies and data for 127.0.0.1. You're signed out there.")
            # The page loads again, signed out.
            reload = until('the page to load again', lambda: [
                r for r in server.requests[before:] if r['path'] == '/site'])
            self.assertNotIn('sid=1', reload[-1]['headers'].get('Cookie', ''))

            app.press('Escape')
            app.wait_gone('check box', 'JavaScript')
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['jsBlockedSites'], ['127.0.0.1'])
            self.assertEqual(settings['adblockAllowedSites'], ['127.0.0.1'])
            self.assertEqual(settings['sitePermissions'], {f'http://127.0.0.1:{server.port}|camera': False})


if __name__ == '__main__':
    e2e_main()
