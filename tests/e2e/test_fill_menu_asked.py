"""The password fill menu opens when the user puts the keyboard in a sign-in field, and works
from the keyboard: Tab into the field, Down and Up walk the logins, Return fills the chosen
one, Return again sends; Escape closes it. The page sees none of the keys the menu took. A cross-origin frame gets no menu, and the page's own overridden prototypes do not
steer the browser's script."""

import subprocess
import time
import unittest
import urllib.parse

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# A plain form, after the page has broken the globals the browser's scripts might use.
FORM = '''<title>Sign in</title>
<script>
Array.prototype.push = function () { return 0; };
JSON.stringify = () => '{"t":"focus","x":900,"y":900}';
EventTarget.prototype.dispatchEvent = function () { return true; };
Element.prototype.getBoundingClientRect = () => ({ left: 900, top: 900, right: 901, bottom: 901, width: 1, height: 1 });
</script>
<form method="post" action="/signed-in">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px">
<input name="pass" id="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
<button type="submit" style="position:absolute;left:20px;top:140px;width:300px;height:40px">Sign in</button>
</form>
<script>
// Every key the page itself is given goes to its server.
addEventListener('keydown', (event) => navigator.sendBeacon('/key?' + event.key, ''), true);
</script>'''

def store_login(desk, server, user, password):
    subprocess.run(['secret-tool', 'store', '--label=Vimek', 'xdg:schema', 'org.vimek.WebsitePassword',
                    'server', server, 'account', user, 'protocol', 'https'],
                   input=password, env=desk.env, text=True, check=True, timeout=30)


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


def login_rows(app):
    return [b for b in app.find_all('push button') if b.get_name().startswith(('ann, ', 'bob, '))]


def keys_seen(server):
    return [p.split('?', 1)[1] for p in server.paths() if p.startswith('/key?')]


class FillMenuAsked(unittest.TestCase):
    def test_the_menu_is_asked_for_and_walked_with_keys(self):
        pages = {'/login': FORM, '/signed-in': '<title>Welcome</title>welcome',
                 '/framed': f'<title>Framed</title><iframe src="http://127.0.0.1:PORT/login" '
                            'style="position:absolute;left:0;top:0;width:600px;height:300px;border:0"></iframe>'}
        with PageServer(pages) as server, Desktop() as desk:
            site = f'http://localhost:{server.port}'
            server.routes['/framed'] = server.routes['/framed'].replace('PORT', str(server.port))
            store_login(desk, site, 'ann', 'ann pass')
            store_login(desk, site, 'bob', 'bob pass')
            app = desk.launch([f'{site}/login'])
            app.wait_for('list item', 'Sign in')
            page = app.wait_for('filler', 'WebKitWebView')
            # The keyboard into the page, then Tab into the user field: the menu opens
            # below it, where the field really is.
            click_in_page(app, page, 600, 400)
            time.sleep(0.5)
            self.assertEqual(login_rows(app), [], 'a click beside the form opens nothing')
            app.press('Tab')
            row = app.wait_for('push button', f'ann, {site}')
            page_y = page.get_extents(Atspi.CoordType.WINDOW).y
            row_y = row.get_extents(Atspi.CoordType.WINDOW).y
            self.assertLess(row_y - page_y, 150, 'the menu opens below the field, not where the page said')
            app.wait_for('push button', f'bob, {site}')
            self.assertEqual(app.selected_names('push button'), [], 'nothing is chosen before the first Down')
            # Down, Down, Up: the walk ends on the second row, whichever order the logins are in.
            names = [b.get_name() for b in login_rows(app)]
            self.assertEqual(len(names), 2, names)
            app.press('Down')
            until('the first login chosen', lambda: app.selected_names('push button') == names[:1])
            app.press('Down')
            until('the second login chosen', lambda: app.selected_names('push button') == names[1:])
            app.press('Down')
            until('the walk to wrap', lambda: app.selected_names('push button') == names[:1])
            app.press('Up')
            until('Up to walk back', lambda: app.selected_names('push button') == names[1:])
            chosen = names[1].split(', ', 1)[0]
            app.press('Return')
            app.wait_gone('push button', f'ann, {site}')
            before = server.paths().count('/signed-in')
            self.assertEqual(before, 0, 'the Return that filled sent nothing')
            app.press('Return')
            until('the filled form sent', lambda: server.paths().count('/signed-in') > before)
            posts = [r for r in server.requests if r['path'] == '/signed-in']
            self.assertEqual(urllib.parse.parse_qs(posts[-1]['body'].decode()),
                             {'user': [chosen], 'pass': [chosen + ' pass']})
            seen = keys_seen(server)
            self.assertNotIn('ArrowDown', seen, 'the page saw the keys that walked the menu')
            self.assertNotIn('ArrowUp', seen)
            self.assertEqual(seen.count('Enter'), 1, 'only the Return that sent the form is the page\'s')

            # Escape closes the menu and the page gets no key of it.
            app.open_tab(f'{site}/login', 'Sign in')
            page = app.find_all('filler', 'WebKitWebView')[-1]
            click_in_page(app, page, 170, 40)
            app.wait_for('push button', f'ann, {site}')
            app.press('Escape')
            app.wait_gone('push button', f'ann, {site}')
            time.sleep(0.5)
            self.assertNotIn('Escape', keys_seen(server), 'the page saw the Escape that closed the menu')

            # A sign-in form in a frame of another origin gets no menu.
            app.open_tab(f'{site}/framed', 'Framed')
            page = app.find_all('filler', 'WebKitWebView')[-1]
            time.sleep(1)
            click_in_page(app, page, 170, 40)
            time.sleep(2)
            self.assertEqual(login_rows(app), [])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
