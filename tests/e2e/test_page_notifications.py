"""A page asks to notify, the user allows it, and its notifications reach the desktop's
notification server: one tag shows once, another beside it, and a click on the notification
brings the tab back to the front."""

import json
import pathlib
import subprocess
import threading
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGE = '''<title>Mail</title>
<style>button{position:fixed;inset:0;width:100%;height:100%}</style>
<button onclick="step()">go</button>
<script>
let n = 0;
addEventListener('load', () => { document.title = 'Mail ready'; });
function step() {
  n += 1;
  if (n === 1) {
    Notification.requestPermission().then((answer) => { document.title = 'Mail ' + answer; });
  } else if (n === 2) {
    new Notification('Inbox', { body: 'Two new letters', tag: 'inbox' });
    new Notification('Inbox', { body: 'Three new letters', tag: 'inbox' });
  } else {
    new Notification('Calendar', { body: 'Lunch at noon', tag: 'calendar' });
  }
}
</script>'''


class FakeNotifications:
    def __init__(self, desk):
        self.calls = []
        self.process = subprocess.Popen(
            ['/usr/bin/python3', str(pathlib.Path(__file__).with_name('fake_notifications.py')), desk.bus],
            env=desk.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, start_new_session=True)
        self.ready = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        if not self.ready.wait(20):
            raise AssertionError('the notification server did not start')

    def _read(self):
        for line in self.process.stdout:
            message = json.loads(line)
            if message.get('ready'):
                self.ready.set()
            else:
                self.calls.append(message)

    def shown(self):
        """What the desktop shows: the latest content of each notification, by its number. A
        call that names one to replace updates that one in place."""
        return {call['id']: call for call in list(self.calls)}

    def invoke(self, number):
        self.process.stdin.write(f'invoke {number}\n')
        self.process.stdin.flush()

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


class PageNotifications(unittest.TestCase):
    def test_an_allowed_page_notifies_once_per_tag_and_a_click_brings_its_tab_back(self):
        pages = {'/mail': PAGE, '/other': '<title>Other</title>other'}
        with PageServer(pages) as server, Desktop() as desk:
            fake = FakeNotifications(desk)
            self.addCleanup(fake.close)
            app = desk.launch([server.url('/other'), server.url('/mail')])
            app.wait_for('list item', 'Mail ready')
            until('the mail tab in front', lambda: 'Mail ready' in app.selected_names())

            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('label', f'http://127.0.0.1:{server.port} wants to send you notifications')
            app.click(app.wait_for('push button', 'Allow'))
            app.wait_for('list item', 'Mail granted')

            app.click(app.wait_for('filler', 'WebKitWebView'))
            until('the notification', lambda: fake.calls)
            # A notification of another tag, sent later, comes after everything the first click
            # sent: once it is on the desktop, so is whatever the inbox tag left there.
            app.click(app.wait_for('filler', 'WebKitWebView'))

            def with_the_later_one():
                shown = fake.shown()
                return shown if any(c['body'].startswith('Calendar\n') for c in shown.values()) else None
            shown = until('the later notification', with_the_later_one)
            inbox = [c for c in shown.values() if c['body'].startswith('Inbox\n')]
            self.assertEqual(len(inbox), 1, f'the same tag leaves one notification: {fake.calls}')
            # The title names the site, which the page cannot write; its own words follow.
            self.assertEqual(inbox[0]['summary'], f'http://127.0.0.1:{server.port}')
            self.assertEqual(inbox[0]['body'], 'Inbox\nThree new letters')
            self.assertEqual(len(shown), 2, f'a notification of another tag shows beside it: {fake.calls}')

            app.click(app.wait_for('list item', 'Other'))
            until('the other tab in front', lambda: 'Other' in app.selected_names())
            fake.invoke(inbox[0]['id'])
            until('the notified tab back in front', lambda: 'Mail granted' in app.selected_names())
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['sitePermissions'], {f'http://127.0.0.1:{server.port}|notifications': True})


if __name__ == '__main__':
    e2e_main()
