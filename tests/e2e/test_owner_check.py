"""With "Ask for your password before filling" on, choosing a saved login asks for the user's
login password in the browser's own dialog, which says why; the system checks it. Cancelled,
nothing fills; a wrong password may be typed again; the right one fills the login. The
login keyring stays unlocked throughout, as every other program sees it: the check never
locks it, and a cancel leaves it as it was."""

import subprocess
import time
import unittest

from vimek_e2e import (LOGIN_PASSWORD, Atspi, Desktop, PageServer, answer_owner_check, e2e_main, keyring_locked,
                       until)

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

REFUSAL = "Vimek can't confirm it's you on this desktop, so saved passwords stay locked."


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


def save_login(desk, host, user, password):
    subprocess.run(['secret-tool', 'store', '--label', f'{host} ({user})', 'xdg:schema', 'org.vimek.WebsitePassword',
                    'server', host, 'account', user, 'protocol', 'https'],
                   input=password.encode(), env=desk.env, check=True, timeout=30)


def stored_password(desk, host, user):
    """What another program gets from the keyring for the login, asking nobody."""
    found = subprocess.run(['secret-tool', 'lookup', 'xdg:schema', 'org.vimek.WebsitePassword', 'server', host,
                            'account', user, 'protocol', 'https'], env=desk.env, capture_output=True, timeout=30)
    return found.stdout.decode().strip()


class OwnerCheck(unittest.TestCase):
    def test_the_login_password_is_asked_before_a_login_fills_and_the_keyring_stays_as_it_was(self):
        with PageServer({'/login': FORM}) as server, Desktop() as desk:
            desk.write_settings({'touchIDBeforeFilling': True})
            origin = f'http://localhost:{server.port}'
            save_login(desk, origin, 'ann', 's3cret')
            self.assertFalse(keyring_locked(desk), 'the login keyring starts unlocked')
            app = desk.launch([f'http://localhost:{server.port}/login'])
            app.wait_for('list item', 'Sign in')
            page = app.wait_for('filler', 'WebKitWebView')

            def fills():
                return [path for path in server.paths() if path.startswith('/filled/')]

            # Cancelled: nothing fills, and the keyring was never locked, during or after.
            click_in_page(app, page, 170, 40)
            app.click(app.wait_for('push button', f'ann, {origin}'))
            app.wait_for('dialog', f'Vimek wants to fill your password for {origin}')
            self.assertFalse(keyring_locked(desk), 'the keyring is not locked while the question is up')
            answer_owner_check(app, 'Escape')
            app.wait_gone('password text', 'Login password')
            time.sleep(1)
            self.assertFalse(keyring_locked(desk), 'a cancelled check leaves the keyring unlocked')
            self.assertEqual(stored_password(desk, origin, 'ann'), 's3cret',
                             'other programs still read the keyring without being asked')
            self.assertEqual(fills(), [])
            self.assertEqual(desk.login_checks(), [], 'a cancelled password is never checked')
            self.assertIsNone(app.find('label', REFUSAL), 'a cancel is not a refusal of this desktop')

            # A wrong password is asked again; the right one fills the login. (The field is
            # focused afresh: the fill menu comes with a field's focus. The dialog rebuilt the
            # window's tree, so the page is looked up again.)
            page = app.wait_for('filler', 'WebKitWebView')
            click_in_page(app, page, 170, 300)
            click_in_page(app, page, 170, 40)
            app.click(app.wait_for('push button', f'ann, {origin}'))
            answer_owner_check(app, 'Return', 'not-my-password', reason=f'fill your password for {origin}')
            app.wait_for('label', "That isn't the password of", contains=True)
            answer_owner_check(app, 'Return', LOGIN_PASSWORD)
            until('the login filled', lambda: '/filled/ann/s3cret' in fills(), 30)
            self.assertEqual(len(desk.login_checks()), 2, desk.login_checks())
            self.assertTrue(all(line.startswith('auth vimek ') for line in desk.login_checks()))
            self.assertFalse(keyring_locked(desk))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
