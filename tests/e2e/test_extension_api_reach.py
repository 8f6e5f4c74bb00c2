"""The extension API answers the extension's own documents only. A web page that sends itself
to the extension's options page and keeps calling meanwhile reads no other tab, opens none
and is handed none of the messages meant for the extension's pages, nor does it get there;
and no page of the extension can open tabs without end."""

import json
import time
import unittest
import urllib.parse

from vimek_e2e import Desktop, PageServer, e2e_main, until

EXTENSION_ID = 'tablisteraaaaaaaaaaaaaaaaaaaaaaa'
MANIFEST = {
    'manifest_version': 2, 'name': 'Tab Lister', 'version': '1.0',
    'permissions': ['tabs'],
    'options_page': 'options.html',
    'background': {'scripts': ['background.js']},
    'content_scripts': [{'matches': ['http://127.0.0.1/*'], 'js': ['chatty.js']}],
}
# On one page, the content script keeps telling the extension's pages a secret.
CHATTY = """
if (location.pathname === '/chatty')
  setInterval(() => chrome.runtime.sendMessage({ secret: 'MESSAGE-SECRET-9' }).catch(() => {}), 10);
"""
# Its background page opens many tabs at once, as a runaway script would.
BACKGROUND = """
for (let i = 0; i < 30; i++)
  chrome.tabs.create({ url: '%s/opened?n=' + i, active: false }).catch(() => {});
"""
ACCOUNT = '<title>Account</title><body>Signed in.</body>'
# The hostile page: it reports which handlers its world holds, then leaves for the
# extension's options page and posts the extension's calls while its own document still runs.
HOSTILE = '''<title>Hostile</title><body><script>
const report = (what) => navigator.sendBeacon('/report', what);
const handlers = (window.webkit && window.webkit.messageHandlers) || {};
report('handlers:' + ['vimekext', 'vimekext-page-%(id)s', 'vimekext-%(id)s', 'vimekplus', 'vimek', 'vimekpw',
    'vimeknotify', 'vimekWrite'].filter((name) => handlers[name]).join(','));
// Whatever the browser hands to an extension page here would be reported.
Object.defineProperty(window, '__vimekExt', { value: {
  receive: (message) => { report('delivered:' + JSON.stringify(message)); return null; },
  event: (name, args) => report('event:' + name + JSON.stringify(args)),
} });
setTimeout(() => {
  location.href = 'vimek-extension://%(id)s/options.html';
  const names = ['vimekext', 'vimekext-page-%(id)s'];
  const tick = () => {
    fetch('vimek-extension://%(id)s/background.js').then((r) => r.text())
      .then((text) => report('leaked:' + text), () => {});
    for (const name of names) {
      const handler = handlers[name];
      if (!handler) continue;
      for (const call of [{ api: 'tabs.query', args: [{}] }, { api: 'tabs.create', args: [{ url: location.origin + '/stolen' }] }]) {
        try {
          handler.postMessage(call).then((answer) => report('answer:' + JSON.stringify(answer)), () => {});
        } catch (e) {}
        try {
          handler.postMessage({ href: 'vimek-extension://%(id)s/options.html', call }).then(
            (answer) => report('answer:' + JSON.stringify(answer)), () => {});
        } catch (e) {}
      }
      // The calls the extension's own script would make, sent as its events.
      document.dispatchEvent(new CustomEvent('vimek-extension-call',
        { detail: JSON.stringify({ n: 1, call: { api: 'tabs.query', args: [{}] } }) }));
    }
  };
  for (let i = 0; i < 200; i++) setTimeout(tick, i * 2);
}, 500);
document.addEventListener('vimek-extension-answer', (event) => report('answer:' + event.detail));
</script></body>'''


def write_extension(desk, base):
    folder = desk.profile / 'Extensions' / EXTENSION_ID
    folder.mkdir(parents=True)
    (folder / 'manifest.json').write_text(json.dumps(MANIFEST))
    (folder / 'background.js').write_text(BACKGROUND % base)
    (folder / 'options.html').write_text('<!doctype html><title>Lister options</title>')
    (folder / 'chatty.js').write_text(CHATTY)


class ExtensionApiReach(unittest.TestCase):
    def test_a_leaving_web_page_gets_no_extension_api_and_tab_creation_is_bounded(self):
        routes = {'/hostile': HOSTILE % {'id': EXTENSION_ID}, '/report': b'', '/opened': b'<title>Opened</title>',
                  '/chatty': b'<title>Chatty</title>'}
        with PageServer(routes) as server, PageServer({'/account': ACCOUNT}) as bank, Desktop() as desk:
            write_extension(desk, server.url('').rstrip('/'))
            account = f'http://localhost:{bank.port}/account?session=SECRET-TOKEN-7'
            app = desk.launch([account])
            app.wait_for('list item', 'Account')
            app.open_tab(server.url('/chatty'), 'Chatty')
            app.open_tab(server.url('/hostile'), 'Hostile')
            time.sleep(4)

            reports = [urllib.parse.unquote(r['body'].decode(errors='replace'))
                       for r in server.requests if r['path'] == '/report']
            self.assertIn('handlers:', reports, 'the page world holds none of the browser\'s handlers')
            answers = [r for r in reports if r.startswith('answer:')]
            self.assertEqual(answers, [], 'the leaving page got answers')
            self.assertFalse(any('SECRET-TOKEN' in r for r in reports))
            self.assertFalse([r for r in reports if r.startswith('leaked:')], 'the page read the extension\'s files')
            self.assertFalse([r for r in reports if r.startswith(('delivered:', 'event:'))],
                             'the browser handed the extension\'s messages to a web page')
            self.assertNotIn('/stolen', server.paths())
            self.assertIsNone(app.find('list item', 'Lister options'),
                              'a web page sent its tab to the extension\'s own page')

            # The extension's own background page opened tabs, but no more than its bound.
            until('the bounded tabs', lambda: len([p for p in server.paths() if p.startswith('/opened')]) >= 10)
            time.sleep(2)
            opened = [p for p in server.paths() if p.startswith('/opened')]
            self.assertEqual(len(opened), 10, opened)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
