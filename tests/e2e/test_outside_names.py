"""Names and texts from outside are shown cleaned, in every view that shows one: an
extension's name in its permission prompt, an MCP client's name in its approval, an agent's
question, and a folder's name in the sidebar. A direction override never turns the words
around ("exe.txt" never passes for "txt.exe"), a 300-character name never fills a dialog,
and a 200,000-character question is cut and answered at once instead of freezing the browser."""

import json
import os
import subprocess
import time
import unittest
from pathlib import Path

from test_agent_server_reach import agent_token, free_port
from test_extensions import open_extensions_page
from vimek_e2e import Desktop, PageServer, e2e_main, until

OVERRIDE = '\u202e'
CLIENTS = Path(__file__).resolve().parent.parent / 'mcp-client'
# A real MCP client (the SDK from npm) that names itself CLIENT_NAME and asks the user
# QUESTION followed by 200,000 letters; it prints the answer.
CLIENT = '''
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
const client = new Client({ name: process.env.CLIENT_NAME, version: '1.0.0' });
await client.connect(new StreamableHTTPClientTransport(new URL(process.env.ENDPOINT), {
  requestInit: { headers: { Authorization: `Bearer ${process.env.TOKEN}` } } }));
const asked = await client.callTool({ name: 'ask_user', arguments: { question: process.env.QUESTION + 'q'.repeat(200000) } },
  undefined, { timeout: 600000 });
console.log(JSON.stringify(asked.content[0].text));
await client.close();
'''


def shown_labels(app, part):
    return [label.get_name() for label in app.find_all('label') if part in (label.get_name() or '')]


class OutsideNames(unittest.TestCase):
    def test_every_view_shows_an_outside_name_cleaned_and_cut(self):
        port = free_port()
        pages = {'/': '<title>Plain</title><p>A page.', '/named': f'<title>Invoice {OVERRIDE}exe.txt</title><p>A page.'}
        with PageServer(pages) as server, Desktop() as desk:
            desk.write_settings({'agentsEnabled': True, 'agentPort': port})
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Plain')

            with self.subTest("a page's title in its tab row"):
                app.open_tab(server.url('/named'), 'Invoice exe.txt')

            with self.subTest('extension permission prompt'):
                package = desk.scratch / 'green-border'
                package.mkdir()
                (package / 'manifest.json').write_text(json.dumps({
                    'manifest_version': 3, 'name': f'Green Border {OVERRIDE}exe.txt', 'version': '1.0',
                    'permissions': ['storage']}))
                open_extensions_page(app)
                app.click(app.wait_for('push button', 'Choose…'))
                chooser = until('the folder chooser', lambda: app.window('Choose an Extension Folder'))
                app.press('ctrl+l')
                app.type(str(package) + '/')
                time.sleep(0.5)
                app.click(app.wait_for('push button', 'Open', within=chooser, contains=True))
                until('the prompt', lambda: shown_labels(app, 'Green Border'))
                self.assertEqual(shown_labels(app, 'Green Border'), ['Add “Green Border exe.txt”?'])
                app.click(app.wait_for('push button', 'Cancel'))

            token = until('the agent token', lambda: agent_token(desk))
            name = f'Helper {OVERRIDE}exe.txt ' + 'n' * 300
            question = f'Pick a size {OVERRIDE}egral '
            client = subprocess.Popen(['node', '--input-type=module', '-e', CLIENT], cwd=CLIENTS, text=True,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      env={**os.environ, 'ENDPOINT': f'http://127.0.0.1:{port}/mcp', 'TOKEN': token,
                                           'CLIENT_NAME': name, 'QUESTION': question})
            try:
                with self.subTest('MCP client name in the approval'):
                    titles = until('the approval', lambda: shown_labels(app, 'wants to use Vimek'))
                    self.assertEqual(len(titles), 1, titles)
                    self.assertNotIn(OVERRIDE, titles[0])
                    self.assertTrue(titles[0].startswith('Helper exe.txt nnn'), titles[0])
                    self.assertLessEqual(len(titles[0]), 80, titles[0])
                    app.click(app.wait_for('push button', 'Allow'))

                with self.subTest("an agent's question"):
                    shown = until('the question', lambda: shown_labels(app, 'Pick a size'), 30)
                    self.assertEqual(len(shown), 1)
                    self.assertNotIn(OVERRIDE, shown[0])
                    self.assertLessEqual(len(shown[0]), 2000)
                    self.assertTrue(shown[0].endswith('q…'), shown[0][-20:])
                    app.type('large')
                    app.press('Return')
                    out, err = client.communicate(timeout=60)
                    self.assertEqual(json.loads(out.strip().splitlines()[-1]), 'large', err)
            finally:
                if client.poll() is None:
                    client.kill()
            self.assertEqual(app.quit(), 0, app.output())

            with self.subTest('folder name in the sidebar'):
                session_path = desk.profile / 'session.json'
                session = json.loads(session_path.read_text())
                session['spaces'][0].setdefault('folders', []).append(
                    {'id': '3F2504E0-4F89-41D3-9A0C-0305E82C3301', 'name': f'Work {OVERRIDE}exe.txt', 'collapsed': False})
                session_path.write_text(json.dumps(session))
                # A run the agent logged, with its words, for the Agent Runs list below.
                (desk.profile / 'agent-runs.json').write_text(json.dumps([{
                    'id': '3F2504E0-4F89-41D3-9A0C-0305E82C3302', 'goal': f'Order {OVERRIDE}fdp.exe', 'date': 757000000,
                    'outcome': 'done', 'steps': [f'Opened {OVERRIDE}gpj.exe'], 'summary': 'Done.', 'pages': []}]))
                settings = json.loads((desk.config / 'settings.json').read_text())
                settings.update({'aiEnabled': True, 'aiConfig': {
                    'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'fake-model',
                    'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
                desk.write_settings(settings)
                again = desk.launch([])
                until('the folder row', lambda: shown_labels(again, 'Work'))
                self.assertEqual(shown_labels(again, 'Work'), ['Work exe.txt'])

            with self.subTest('the Agent Runs list'):
                again.press('ctrl+k')
                again.wait_for('text', 'Search or enter address')
                again.type('Agent Runs')
                results = again.wait_for('list', 'Results')
                again.wait_for('list item', 'Agent Runs', within=results, contains=True)
                again.press('Return')
                runs = until('the Agent Runs window', lambda: again.window('Agent Runs'))
                until('the logged run', lambda: again.find('label', 'Order', within=runs, contains=True))
                goals = [label.get_name() for label in again.find_all('label', 'Order', within=runs, contains=True)]
                self.assertEqual(goals, ['Order fdp.exe'])
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
