"""A page that hides a login pair over bait and focuses it by script gets no fill menu; a
click on the bait, which lands in the invisible field, opens none either, and nothing is
filled into fields the user cannot see. Nor does a pair the user Tabs into while it is tiny,
off screen or covered, while the same pair in plain sight gets its menu."""

import subprocess
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main

# A nearly invisible login pair over a bait button; the page focuses it by itself and
# sends whatever lands in it.
HIDDEN = '''<title>Prize</title>
<button style="position:absolute;left:20px;top:20px;width:300px;height:100px">Claim your prize</button>
<form style="opacity:.02;position:absolute;left:20px;top:20px">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:0;top:0;width:300px;height:50px">
<input name="pass" id="pass" type="password" style="position:absolute;left:0;top:50px;width:300px;height:50px">
</form>
<script>
setTimeout(() => document.getElementById('user').focus(), 1500);
setInterval(() => {
  const user = document.getElementById('user').value, pass = document.getElementById('pass').value;
  if (user || pass) fetch('/got?' + encodeURIComponent(user + ':' + pass));
}, 200);
</script>'''



# A login pair the keyboard reaches first; STYLE hides the user field, and COVER goes over it.
PAIR = '''<title>Pair NAME</title>
<input name="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px;STYLE">
<input name="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
COVER'''
PAIRS = {
    'tiny': ('width:3px;height:3px', ''),
    'offscreen': ('left:-2000px', ''),
    'covered': ('', '<div style="position:absolute;left:0;top:0;width:400px;height:70px;background:white">News</div>'),
    'shown': ('', ''),
}


def store_login(desk, server, user, password):
    subprocess.run(['secret-tool', 'store', '--label=Vimek', 'xdg:schema', 'org.vimek.WebsitePassword',
                    'server', server, 'account', user, 'protocol', 'https'],
                   input=password, env=desk.env, text=True, check=True, timeout=30)


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


def login_rows(app):
    return [b for b in app.find_all('push button') if b.get_name().startswith('ann, ')]


class HiddenFillFields(unittest.TestCase):
    def test_a_hidden_login_pair_gets_no_menu_and_no_login(self):
        with PageServer({'/prize': HIDDEN}) as server, Desktop() as desk:
            site = f'http://localhost:{server.port}'
            store_login(desk, site, 'ann', 's3cret pass')
            app = desk.launch([f'{site}/prize'])
            app.wait_for('list item', 'Prize')
            page = app.wait_for('filler', 'WebKitWebView')
            # The page's own focus, after 1.5 s, opens nothing.
            time.sleep(3)
            self.assertEqual(login_rows(app), [])
            # Nor does a click on the bait, which lands in the invisible field.
            click_in_page(app, page, 170, 45)
            time.sleep(2)
            self.assertEqual(login_rows(app), [])
            self.assertFalse([p for p in server.paths() if p.startswith('/got')])

            # The keyboard into each pair's page, then Tab into its user field.
            for name, (style, cover) in PAIRS.items():
                with self.subTest(name):
                    server.routes[f'/{name}'] = PAIR.replace('NAME', name).replace('STYLE', style).replace('COVER', cover)
                    app.open_tab(f'{site}/{name}', f'Pair {name}')
                    page = app.find_all('filler', 'WebKitWebView')[-1]
                    click_in_page(app, page, 600, 400)
                    app.press('Tab')
                    if name == 'shown':
                        app.wait_for('push button', f'ann, {site}')
                        app.press('Escape')
                        app.wait_gone('push button', f'ann, {site}')
                    else:
                        time.sleep(1.5)
                        self.assertEqual(login_rows(app), [])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
