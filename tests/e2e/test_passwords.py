"""A sent login form on localhost offers to save the password in the keyring, without taking
the keyboard from the page; saved once, the
next visit's sign-in field offers the login (Escape closes the offer), and choosing it fills
both fields, which the server then receives."""

import subprocess
import time
import unittest
import urllib.parse

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

FORM = '''<title>Sign in</title>
<form method="post" action="/signed-in">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px">
<input name="pass" id="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
<button id="go" type="submit" style="position:absolute;left:20px;top:140px;width:300px;height:40px">Sign in</button>
</form>'''


def click_in_page(app, page, x, y):
    """A click at (x, y) of the page itself."""
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


def keyring_items(desk):
    found = subprocess.run(['secret-tool', 'search', '--all', 'xdg:schema', 'org.vimek.WebsitePassword'],
                           env=desk.env, capture_output=True, text=True, timeout=30)
    return [line for line in (found.stdout + found.stderr).splitlines() if line.startswith('attribute.account')]


class Passwords(unittest.TestCase):
    def test_a_sent_login_is_saved_once_then_offered_and_filled(self):
        pages = {'/login': FORM, '/signed-in': '<title>Welcome</title>welcome'}
        with PageServer(pages) as server, Desktop() as desk:
            login = f'http://localhost:{server.port}/login'
            app = desk.launch([login])
            app.wait_for('list item', 'Sign in')
            page = app.wait_for('filler', 'WebKitWebView')
            click_in_page(app, page, 170, 40)
            app.type('ann')
            click_in_page(app, page, 170, 100)
            app.type('s3cret pass')
            app.press('Return')
            app.wait_for('label', 'Save this password in your keyring?')
            app.wait_for('label', f'ann · http://localhost:{server.port}')
            app.wait_for('push button', 'Never for This Site')
            # The bar offers and leaves the keyboard in the page: the next Return and Space
            # are the page's, and save nothing the user did not choose to save.
            until('the page to keep the keyboard', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView', 10)
            app.press('Return', 'space')
            time.sleep(1)
            self.assertEqual(keyring_items(desk), [], 'a key the page was meant to get saved the password')
            app.wait_for('label', 'Save this password in your keyring?')
            app.click(app.wait_for('push button', 'Save'))
            app.wait_for('label', 'Password saved to your keyring')
            self.assertEqual(keyring_items(desk), ['attribute.account = ann'])

            # The same login again offers nothing new and keeps one item.
            app.open_tab(login, 'Sign in')
            page = app.wait_for('filler', 'WebKitWebView')
            click_in_page(app, page, 170, 40)
            app.wait_for('push button', f'ann, http://localhost:{server.port}')
            # Escape closes the menu; focusing the field again brings it back.
            app.press('Escape')
            app.wait_gone('push button', f'ann, http://localhost:{server.port}')
            click_in_page(app, page, 600, 400)
            click_in_page(app, page, 170, 40)
            row = app.wait_for('push button', f'ann, http://localhost:{server.port}')
            app.click(row)
            before = server.paths().count('/signed-in')
            click_in_page(app, page, 170, 160)
            until('the filled form sent', lambda: server.paths().count('/signed-in') > before)
            posts = [r for r in server.requests if r['path'] == '/signed-in']
            fields = urllib.parse.parse_qs(posts[-1]['body'].decode())
            self.assertEqual(fields, {'user': ['ann'], 'pass': ['s3cret pass']})
            self.assertIsNone(app.find('label', 'Save this password in your keyring?'), 'the same password is no offer')
            self.assertEqual(len(keyring_items(desk)), 1)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
