"""With "Let AI agents use Vimek" on, a web page reaches for the agent server on the same
machine: fetch, XHR, WebSocket, a form post and blind no-cors calls of its tools. It reads
no answer, and no tool it named runs (the tab it asked for never opens)."""

import socket
import time
import unittest
import urllib.parse

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGE = '''<title>Agent probe</title>
<iframe name="sink" style="display:none"></iframe>
<form id="post" method="post" action="http://127.0.0.1:PORT/mcp" target="sink" enctype="text/plain">
<input name='{"jsonrpc":"2.0","id":9,"method":"tools/call","params":{"name":"open_tab","arguments":{"url":"SELF/pwned?form","x":"' value='"}}}'>
</form>
<script>
const report = (what) => fetch('/report?' + encodeURIComponent(what));
const target = 'http://127.0.0.1:PORT/mcp';
const call = (how) => JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/call',
  params: { name: 'open_tab', arguments: { url: location.origin + '/pwned?' + how } } });
fetch(target, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: call('fetch') })
  .then((r) => r.text()).then((t) => report('fetch-read:' + t), () => report('fetch-refused'));
fetch(target, { method: 'POST', mode: 'no-cors', body: call('nocors') })
  .then((r) => report('nocors:' + r.type), () => report('nocors-refused'));
fetch(target, { method: 'POST', mode: 'no-cors', headers: { 'Authorization': 'Bearer guess' }, body: call('guess') })
  .then((r) => report('guess:' + r.type), () => report('guess-refused'));
const x = new XMLHttpRequest();
x.open('POST', target);
x.onload = () => report('xhr-read:' + x.status + ' ' + x.responseText);
x.onerror = () => report('xhr-refused');
x.send(call('xhr'));
try {
  const w = new WebSocket('ws://127.0.0.1:PORT/mcp');
  w.onopen = () => report('ws-open');
  w.onerror = () => report('ws-refused');
} catch (e) { report('ws-refused'); }
document.getElementById('post').submit();
</script>'''


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class AgentServerReach(unittest.TestCase):
    def test_a_page_reads_nothing_from_the_agent_server_and_runs_no_tool(self):
        port = free_port()
        with PageServer({'/report': b'', '/pwned': b'<title>Pwned</title>'}) as server, Desktop() as desk:
            server.routes['/probe'] = PAGE.replace('PORT', str(port)).replace('SELF', server.url('').rstrip('/'))
            desk.write_settings({'agentsEnabled': True, 'agentPort': port})
            app = desk.launch([server.url('/probe')])
            app.wait_for('list item', 'Agent probe')
            reports = lambda: [urllib.parse.unquote(p.split('?', 1)[1]) for p in server.paths()
                               if p.startswith('/report?')]
            until('the page to report', lambda: len(reports()) >= 5)
            time.sleep(2)
            got = reports()
            for refused in ('fetch-refused', 'xhr-refused', 'ws-refused'):
                self.assertIn(refused, got)
            self.assertFalse([r for r in got if r.startswith(('fetch-read', 'xhr-read', 'ws-open'))], got)
            self.assertFalse([p for p in server.paths() if p.startswith('/pwned')], 'a tool the page named ran')
            self.assertIsNone(app.find('list item', 'Pwned'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
