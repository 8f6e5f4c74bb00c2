"""With "Ask for your password before filling" on, choosing a saved login makes the keyring
ask for its password first: typed into the keyring's own prompt, the login fills; the prompt
cancelled, nothing fills and the browser says why."""

import subprocess
import unittest

from vimek_e2e import answer_keyring_prompt, Atspi, Desktop, PageServer, e2e_main, until

# The page tells the server whatever its fields come to hold.
FORM = '''<title>Sign in</title>
<form>
<input name="user" id="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px">
<input name="pass" id="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
</form>
<script>
for (const field of document.querySelectorAll('input'))
  field.addEventListener('input', () => {
    const user = document.getElementById('user').value, pass = document.getElementById('pass').value;
    if (user && pass) fetch('/filled/' + encodeURIComponent(user) + '/' + encodeURIComponent(pass));
  });
</script>'''

KEYRING_PASSWORD = 'vimek-e2e-password'
REFUSAL = "Vimek can't confirm it's you on this desktop, so saved passwords stay locked."


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


def save_login(desk, host, user, password):
    subprocess.run(['secret-tool', 'store', '--label', f'{host} ({user})', 'xdg:schema', 'org.vimek.WebsitePassword',
                    'server', host, 'account', user, 'protocol', 'https'],
                   input=password.encode(), env=desk.env, check=True, timeout=30)


class OwnerCheck(unittest.TestCase):
    def test_the_keyring_asks_before_a_login_fills(self):
        with PageServer({'/login': FORM}) as server, Desktop() as desk:
            desk.write_settings({'touchIDBeforeFilling': True})
            save_login(desk, f'http://localhost:{server.port}', 'ann', 's3cret')
            app = desk.launch([f'http://localhost:{server.port}/login'])
            app.wait_for('list item', 'Sign in')
            page = app.wait_for('filler', 'WebKitWebView')

            def fills():
                return [path for path in server.paths() if path.startswith('/filled/')]

            # Cancelled: nothing fills, and the browser says why.
            click_in_page(app, page, 170, 40)
            app.click(app.wait_for('push button', f'ann, http://localhost:{server.port}'))
            answer_keyring_prompt(desk, 'Escape')
            app.wait_for('label', REFUSAL)
            self.assertEqual(fills(), [])

            # Answered with the keyring's password: the login fills. (The field is focused
            # afresh: the fill menu comes with a field's focus.)
            click_in_page(app, page, 170, 300)
            click_in_page(app, page, 170, 40)
            app.click(app.wait_for('push button', f'ann, http://localhost:{server.port}'))
            answer_keyring_prompt(desk, 'Return', KEYRING_PASSWORD)
            until('the login filled', lambda: '/filled/ann/s3cret' in fills(), 30)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
