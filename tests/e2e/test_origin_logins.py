"""Logins belong to an origin: a login saved for one port, or saved on https (as every login
was before), is never offered to a plain http page of another; the page's own is."""

import subprocess
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main

FORM = '''<title>Sign in</title>
<form method="post" action="/signed-in">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px">
<input name="pass" id="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
<button type="submit" style="position:absolute;left:20px;top:140px;width:300px;height:40px">Sign in</button>
</form>'''


def store_login(desk, server, user, password):
    """A login in the keyring as the browser keeps it; `server` is the site it is for."""
    subprocess.run(['secret-tool', 'store', '--label=Vimek', 'xdg:schema', 'org.vimek.WebsitePassword',
                    'server', server, 'account', user, 'protocol', 'https'],
                   input=password, env=desk.env, text=True, check=True, timeout=30)


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


class OriginLogins(unittest.TestCase):
    def test_a_login_goes_only_to_its_own_scheme_and_port(self):
        pages = {'/login': FORM, '/signed-in': '<title>Welcome</title>welcome'}
        with PageServer(pages) as own, PageServer(pages) as other, Desktop() as desk:
            # One login of this very site, one of another port, and one kept in the old
            # form (a bare host: the https site), which a plain http page never gets.
            store_login(desk, f'http://localhost:{own.port}', 'ann', 'own secret')
            store_login(desk, f'http://localhost:{other.port}', 'bob', 'other secret')
            store_login(desk, 'localhost', 'cid', 'https secret')
            app = desk.launch([f'http://localhost:{own.port}/login'])
            app.wait_for('list item', 'Sign in')
            page = app.wait_for('filler', 'WebKitWebView')
            click_in_page(app, page, 170, 40)
            app.wait_for('push button', f'ann, http://localhost:{own.port}')
            time.sleep(1)
            offered = sorted(b.get_name() for b in app.find_all('push button')
                             if b.get_name().startswith(('ann, ', 'bob, ', 'cid, ')))
            self.assertEqual(offered, [f'ann, http://localhost:{own.port}'])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
