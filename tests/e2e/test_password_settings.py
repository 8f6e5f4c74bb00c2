"""Settings › Passwords in the window: a login added by hand lands in the keyring (its site
trimmed and lower-cased); Show asks for the login password in the browser's own dialog
first, and shows the password only once it was confirmed (a cancel says so, and the next
answer replaces that line); Copy puts exactly the password on the clipboard; Delete asks,
and removes the login from the keyring."""

import subprocess
import unittest

from vimek_e2e import LOGIN_PASSWORD, Desktop, answer_owner_check, e2e_main, until

CANCELLED = "Cancelled, so the password wasn't shown."
PASSWORD = 'Sw0rdfish-e2e'


def keyring_accounts(desk):
    found = subprocess.run(['secret-tool', 'search', '--all', 'xdg:schema', 'org.vimek.WebsitePassword'],
                           env=desk.env, capture_output=True, text=True, timeout=30)
    text = found.stdout + found.stderr
    return sorted(line.split(' = ', 1)[1] for line in text.splitlines()
                  if line.startswith('attribute.server') or line.startswith('attribute.account'))


class PasswordSettings(unittest.TestCase):
    def test_add_show_copy_and_delete_a_login(self):
        with Desktop() as desk:
            app = desk.launch()
            app.wait_for('push button', 'New tab')
            app.press('ctrl+comma')
            app.click(app.wait_for('push button', 'Passwords'))
            app.wait_for('label', 'Saved (0)')
            app.wait_for('label', 'No passwords yet. Sign in to a site and Vimek offers to save it.')

            app.click(app.wait_for('push button', 'Add a password'))
            app.click(app.wait_for('text', 'Site'))
            app.type('  Login.Example.COM ')
            app.click(app.wait_for('text', 'Name or email'))
            app.type('ann@example.com')
            app.click(app.wait_for('password text', 'Password'))
            app.type(PASSWORD)
            # Return in the form adds the login, as the Add button beside it does.
            until('the password field to have the keyboard',
                  lambda: (f := app.focused()) is not None and f.get_name() == 'Password')
            app.press('Return')
            app.wait_for('label', 'Saved (1)')
            app.wait_for('label', 'login.example.com')
            self.assertEqual(keyring_accounts(desk), ['ann@example.com', 'login.example.com'])

            # Show: the browser asks first; cancelled, nothing shows and the page says so.
            app.click(app.wait_for('push button', 'Show password for login.example.com'))
            answer_owner_check(app, 'Escape', reason='show your password for login.example.com')
            app.wait_for('label', CANCELLED)
            self.assertIsNone(app.find('label', PASSWORD))
            # Confirmed: the password shows, and the line about the cancel is gone.
            app.click(app.wait_for('push button', 'Show password for login.example.com'))
            answer_owner_check(app, 'Return', LOGIN_PASSWORD)
            app.wait_for('label', PASSWORD)
            app.wait_gone('label', CANCELLED)
            app.click(app.wait_for('push button', 'Hide password for login.example.com'))
            app.wait_gone('label', PASSWORD)

            app.click(app.wait_for('push button', 'Copy password for login.example.com'))
            answer_owner_check(app, 'Return', LOGIN_PASSWORD, reason='copy your password for login.example.com')
            app.wait_for('label', 'Copied the password for login.example.com')
            until('the password on the clipboard', lambda: desk.clipboard_text() == PASSWORD, 15, 0.3)

            app.click(app.wait_for('push button', 'Delete password for login.example.com'))
            app.click(app.wait_for('push button', 'Delete Password'))
            app.wait_for('label', 'Saved (0)')
            until('the login gone from the keyring', lambda: keyring_accounts(desk) == [], 15, 0.3)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
