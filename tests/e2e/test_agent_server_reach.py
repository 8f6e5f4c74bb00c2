"""With "Let AI agents use Vimek" on, a web page reaches for the agent server on the same
machine: fetch, XHR, WebSocket, a form post and blind no-cors calls of its tools. It reads
no answer, and no tool it named runs (the tab it asked for never opens). Replayed with the
real token but the page's Origin, or a name other than the server's own as Host, the same
calls and their preflight are still refused; the token itself does work."""

import http.client
import json
import subprocess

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


def agent_token(desk):
    """The token agents are given, as kept in the keyring."""
    found = subprocess.run(['secret-tool', 'lookup', 'xdg:schema', 'org.vimek.Secret', 'service', 'Vimek AI',
                            'account', 'mcp-token'], env=desk.env, capture_output=True, text=True, timeout=30)
    return found.stdout.strip()


def ask(port, method, headers, body=None):
    """The status of one request to the agent server."""
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
    try:
        connection.putrequest(method, '/mcp', skip_host=True)
        for name, value in headers.items():
            connection.putheader(name, value)
        data = body.encode() if body else b''
        connection.putheader('Content-Length', str(len(data)))
        connection.endheaders(data)
        return connection.getresponse().status
    finally:
        connection.close()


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

            # The page's calls again, with the real token beside the page's own headers.
            token = until('the agent token', lambda: agent_token(desk))
            own = {'Host': f'127.0.0.1:{port}', 'Authorization': f'Bearer {token}',
                   'Content-Type': 'application/json'}
            call = json.dumps({'jsonrpc': '2.0', 'id': 1, 'method': 'tools/call', 'params': {
                'name': 'open_tab', 'arguments': {'url': server.url('/pwned?replay')}}})
            ping = json.dumps({'jsonrpc': '2.0', 'id': 2, 'method': 'ping'})
            page_origin = server.url('').rstrip('/')
            cases = [
                ('the page\'s Origin', 'POST', {**own, 'Origin': page_origin}, call, 403),
                ('a preflight from the page', 'OPTIONS', {**own, 'Origin': page_origin,
                                                          'Access-Control-Request-Method': 'POST'}, None, 403),
                ('a rebinding name', 'POST', {**own, 'Host': f'evil.test:{port}'}, call, 403),
                ('a loopback name on another port', 'POST', {**own, 'Host': f'localhost:{server.port}'}, call, 403),
                ('no token', 'POST', {**own, 'Authorization': 'Bearer guess'}, ping, 401),
                ('the agent\'s own call', 'POST', own, ping, 200),
            ]
            for name, method, headers, body, status in cases:
                with self.subTest(name):
                    self.assertEqual(ask(port, method, headers, body), status)
            time.sleep(1)
            self.assertFalse([p for p in server.paths() if p.startswith('/pwned')], 'a replayed call ran its tool')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
