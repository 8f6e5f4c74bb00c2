"""A site that asks for a name and password over plain http: the browser's sign-in dialog
says that they travel unencrypted, and what the user types there signs them in."""

import base64
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

WANTED = 'Basic ' + base64.b64encode(b'ada:secret').decode()


def locked(handler):
    if handler.headers.get('Authorization') == WANTED:
        return '<title>Inside</title><p>inside'
    return (401, {'WWW-Authenticate': 'Basic realm="test"'}, '<title>Locked</title>')


class SignIn(unittest.TestCase):
    def test_a_plain_http_sign_in_says_the_password_travels_unencrypted(self):
        with PageServer({'/locked': locked}) as server, Desktop() as desk:
            app = desk.launch([server.url('/locked')])
            dialog = app.wait_for('dialog', 'Sign in to 127.0.0.1')
            self.assertEqual(dialog.get_description(),
                             "127.0.0.1 wants a name and a password. This connection isn't secure: they're sent "
                             'unencrypted, and others on the network can read them.')
            app.click(app.wait_for('text', 'Name'))
            app.type('ada')
            app.click(app.wait_for('password text', 'Password'))
            app.type('secret')
            app.press('Return')
            app.wait_for('list item', 'Inside')
            until('the server to see the sign-in',
                  lambda: any(r['headers'].get('Authorization') == WANTED for r in server.requests))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
