"""The provider's key in a keyring that is locked when the browser starts: the assistant
offers its setup while the key can't be read, and uses the key once the keyring is unlocked,
without a restart."""

import json
import subprocess
import unittest

from gi.repository import Gio, GLib

from vimek_e2e import Desktop, PageServer, e2e_main, until

KEY = 'sk-e2e-locked'
LOGIN = '/org/freedesktop/secrets/collection/login'
PASSWORD = b'vimek-e2e-password'  # what the harness unlocks its keyring with


def answer(handler):
    events = 'data: ' + json.dumps({'choices': [{'delta': {'content': 'The key works.'}}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


class LockedKeyring(unittest.TestCase):
    def secrets(self, method, interface, arguments, reply=None):
        return self.bus.call_sync('org.freedesktop.secrets', '/org/freedesktop/secrets', interface, method,
                                  arguments, reply, Gio.DBusCallFlags.NONE, 10000, None)

    def dismiss_unlock_prompt(self, desk, app):
        prompt = until('the unlock prompt', lambda: desk.shown_windows('--name', '^Unlock Login Keyring$'))[0]
        desk.xdotool('windowfocus', '--sync', prompt, check=False)
        desk.xdotool('key', 'Escape')
        until('the prompt to close', lambda: not desk.shown_windows('--name', '^Unlock Login Keyring$'))
        app.focus_window()

    def test_a_key_locked_at_start_is_used_once_the_keyring_is_unlocked(self):
        with PageServer({'/article': '<title>Keys</title><p>A page.</p>', '/v1/chat/completions': answer}) as server, \
                Desktop() as desk:
            self.bus = Gio.DBusConnection.new_for_address_sync(
                desk.bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                None, None)
            # The key as the browser keeps it, then the keyring locked, as after a screen lock.
            subprocess.run(['secret-tool', 'store', '--label=Vimek AI key (custom)', 'xdg:schema', 'org.vimek.Secret',
                            'service', 'Vimek AI', 'account', 'custom'],
                           input=KEY.encode(), env=desk.env, check=True, timeout=20)
            self.secrets('Lock', 'org.freedesktop.Secret.Service', GLib.Variant('(ao)', ([LOGIN],)))

            desk.write_settings({'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'fake-model',
                'auth': 'bearer', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/article')])
            self.addCleanup(app.kill)
            app.wait_for('list item', 'Keys')
            # The desktop asks to unlock the keyring for the key; the user says no. Opening the
            # assistant asks again; no again, and it offers its setup.
            self.dismiss_unlock_prompt(desk, app)
            app.press('ctrl+j')
            app.wait_for('label', 'Bring your own AI')
            self.dismiss_unlock_prompt(desk, app)
            app.press('ctrl+j')
            app.wait_gone('label', 'Bring your own AI')

            # Later the keyring is unlocked with its password, as logging in again unlocks it.
            session = self.secrets('OpenSession', 'org.freedesktop.Secret.Service',
                                   GLib.Variant('(sv)', ('plain', GLib.Variant('s', '')))).unpack()[1]
            self.secrets('UnlockWithMasterPassword', 'org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface',
                         GLib.Variant('(o(oayays))', (LOGIN, (session, b'', PASSWORD, 'text/plain'))))

            # The panel opened again finds the key and offers the conversation; the question
            # goes out with the key.
            app.press('ctrl+j')
            field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
            until('the composer to have the keyboard',
                  lambda: app.focused() and app.focused().get_name() == field.get_name())
            app.type('Does the key work?')
            app.press('Return')
            app.wait_for('label', 'The key works.')
            asked = [r for r in server.requests if r['path'] == '/v1/chat/completions']
            self.assertEqual(len(asked), 1)
            self.assertEqual(asked[0]['headers'].get('Authorization'), 'Bearer ' + KEY)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
