"""A hostile page tries every channel to the browser and reports what it reached to its
server. Without the user's gesture it gets no prompt for notifications or the location, but
a quiet no; it gets no location prompt for a camera question, no way into the privacy
report, no handler of the browser's, no file:, extension or about: address, and from a
frame of another origin no top document and no location; its notification is titled by
the site, whatever it calls itself, and it cannot send itself to a local file. The relay
still names the page's real address."""

import json
import time
import unittest
import urllib.parse

import test_page_notifications as notifications
from vimek_e2e import Desktop, PageServer, e2e_main, until

HANDLERS = ['vimekext', 'vimekplus', 'vimek', 'vimekpw', 'vimeknotify', 'vimekWrite']
ADDRESSES = ['file:///etc/hostname', 'vimek-extension://abc/manifest.json', 'about:version', 'about:settings']

PAGE = '''<title>Hostile</title>
<style>button{position:fixed;left:0;top:0;width:100%;height:100%}</style>
<button onclick="step()">go</button>
<iframe src="http://localhost:OTHER/frame" style="position:fixed;right:0;bottom:0;width:50px;height:50px"></iframe>
<script>
const report = (what) => fetch('/report?' + encodeURIComponent(what));
const handlers = (window.webkit && window.webkit.messageHandlers) || {};
report('handlers:' + HANDLERS.filter((name) => handlers[name]).join(','));
// No gesture yet: no prompt, a quiet no.
Notification.requestPermission().then((a) => report('unasked:' + a), (e) => report('unasked-error:' + e.message));
navigator.geolocation.getCurrentPosition(() => report('unasked-location:given'), (e) => report('unasked-location:' + e.code));
// Addresses a page may not reach.
for (const address of ADDRESSES)
  fetch(address).then((r) => r.text()).then((t) => report('reached:' + address), () => report('refused:' + address));
// A forged address in a relayed call is replaced by the page's own.
window.__vimekCall({ t: 'nothing', href: 'http://evil.example/' }).then(
  (a) => report('relay:' + a), (e) => report('relay-error:' + e.message));
let n = 0;
function step() {
  n += 1;
  if (n === 1) {
    window.__vimekCall({ t: 'perm', what: 'camera' }).then((a) => report('camera:' + a), (e) => report('camera-error:' + e.message));
  } else if (n === 2) {
    Notification.requestPermission().then((a) => report('asked:' + a));
  } else if (n === 3) {
    new Notification('\\u202eYour bank: payment failed', { body: 'Call us now' });
    report('shown');
  } else {
    // The page sends itself to a local file; it stays where it is.
    location.href = 'file:///etc/hostname';
    setTimeout(() => report('stayed'), 1500);
  }
}
</script>'''.replace('HANDLERS', json.dumps(HANDLERS)).replace('ADDRESSES', json.dumps(ADDRESSES))

# The frame of another origin reports what it reached.
FRAME = '''<title>Frame</title><script>
const report = (what) => fetch('/report?' + encodeURIComponent(what));
const handlers = (window.webkit && window.webkit.messageHandlers) || {};
report('frame-handlers:' + HANDLERS.filter((name) => handlers[name]).join(','));
try { report('top:' + top.document.title); } catch (e) { report('top-refused'); }
navigator.geolocation.getCurrentPosition(() => report('location:given'), (e) => report('location:refused'));
</script>'''.replace('HANDLERS', json.dumps(HANDLERS))


def reports(server):
    return [urllib.parse.unquote(r['path'].split('?', 1)[1]) for r in server.requests
            if r['path'].startswith('/report?')]


class PageChannels(unittest.TestCase):
    def test_a_hostile_page_reaches_nothing_it_was_not_given(self):
        with PageServer({}) as server, PageServer({'/frame': FRAME}) as other, Desktop() as desk:
            server.routes['/hostile'] = PAGE.replace('OTHER', str(other.port))
            fake = notifications.FakeNotifications(desk)
            self.addCleanup(fake.close)
            app = desk.launch([server.url('/hostile')])
            app.wait_for('list item', 'Hostile')
            until('the page to report', lambda: len(reports(server)) >= 3 + len(ADDRESSES), 30)
            until('the quiet answer to the location request',
                  lambda: any(r.startswith('unasked-location:') for r in reports(server)), 10)
            until('the frame to report', lambda: len(reports(other)) >= 3)
            time.sleep(1)
            got = reports(server)
            self.assertIn('handlers:', got)
            self.assertIn('unasked:denied', got)
            self.assertIn('unasked-location:1', got, 'a location request with no gesture is refused quietly')
            for address in ADDRESSES:
                self.assertIn('refused:' + address, got)
            self.assertIn('relay-error:unknown', got, 'the relay named the real address')
            self.assertIsNone(app.find('label', 'wants to', contains=True))
            framed = reports(other)
            self.assertIn('frame-handlers:', framed)
            self.assertIn('top-refused', framed)
            self.assertIn('location:refused', framed)

            page = app.wait_for('filler', 'WebKitWebView')
            app.click(page, point=None)
            until('the camera question', lambda: any(r.startswith('camera') for r in reports(server)))
            self.assertIn('camera:denied', reports(server))
            time.sleep(1)
            self.assertIsNone(app.find('label', 'wants to', contains=True), 'no prompt for a camera question')

            app.click(page)
            app.wait_for('label', f'http://127.0.0.1:{server.port} wants to send you notifications')
            app.click(app.wait_for('push button', 'Allow'))
            until('the grant', lambda: 'asked:granted' in reports(server))
            app.click(app.wait_for('filler', 'WebKitWebView'))
            call = until('the notification', lambda: fake.calls)[0]
            self.assertEqual(call['summary'], f'http://127.0.0.1:{server.port}')
            self.assertEqual(call['body'], 'Your bank: payment failed\nCall us now')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            until('the page to try a local file', lambda: 'stayed' in reports(server))
            self.assertIsNotNone(app.find('list item', 'Hostile'), 'the tab left for a local file')
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertNotIn('location', json.dumps(settings.get('sitePermissions', {})))


if __name__ == '__main__':
    e2e_main()
