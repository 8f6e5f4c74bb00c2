// A real MCP client (the official SDK, over Streamable HTTP) against the agent server with
// a fake browser behind it. The server program is named by VIMEK_AGENT_TEST_SERVER.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';

const program = process.env.VIMEK_AGENT_TEST_SERVER;
let server;
let endpoint;
let token;
let questions = [];

before(async () => {
  assert.ok(program, 'VIMEK_AGENT_TEST_SERVER names the test server program');
  server = spawn(program, [], { stdio: ['pipe', 'pipe', 'pipe'] });
  createInterface({ input: server.stderr }).on('line', (line) => questions.push(line));
  const first = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: server.stdout });
    lines.once('line', resolve);
    server.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
  ({ url: endpoint, token } = JSON.parse(first));
  assert.match(endpoint, /^http:\/\/127\.0\.0\.1:\d+\/mcp$/);
  assert.match(token, /^[0-9a-f]{64}$/);
});

after(() => {
  server?.stdin.end();
});

function connectWith(bearer) {
  const client = new Client({ name: 'sdk-test-agent', version: '1.0.0' });
  const transport = new StreamableHTTPClientTransport(new URL(endpoint), {
    requestInit: { headers: { Authorization: `Bearer ${bearer}` } },
  });
  return { client, connecting: client.connect(transport) };
}

test('the SDK client connects, is approved once, lists 21 tools and calls them', async () => {
  const { client, connecting } = connectWith(token);
  await connecting;
  assert.deepEqual(client.getServerVersion(), { name: 'vimek', version: 'test' });
  assert.deepEqual(client.getServerCapabilities(), { tools: { listChanged: false } });
  assert.match(client.getInstructions(), /^Vimek is the user's own browser/);
  assert.deepEqual(questions, ['asked: sdk-test-agent wants to use Vimek']);

  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((t) => t.name), [
    'list_tabs', 'open_tab', 'navigate', 'read_page', 'snapshot', 'click', 'type', 'select_option',
    'press_key', 'scroll', 'wait_for', 'screenshot', 'back', 'forward', 'reload', 'focus_tab',
    'close_tab', 'ask_user', 'evaluate', 'list_bookmarks', 'search_history',
  ]);
  assert.deepEqual(tools[1].inputSchema.required, ['url']);

  const tabs = await client.callTool({ name: 'list_tabs', arguments: {} });
  assert.equal(tabs.isError, false);
  const rows = JSON.parse(tabs.content[0].text);
  assert.equal(rows[0].id, '6F9619FF-8B86-D011-B42D-00C04FC964FF');

  const read = await client.callTool({ name: 'read_page', arguments: { tab_id: rows[0].id, max_chars: 500 } });
  assert.deepEqual(JSON.parse(read.content[0].text), {
    tool: 'read_page', arguments: { tab_id: rows[0].id, max_chars: 500 }, trusted: false,
  });

  // A tool failure is a tool result, not a protocol error.
  const unknown = await client.callTool({ name: 'no_such_tool', arguments: {} });
  assert.equal(unknown.isError, true);
  assert.equal(unknown.content[0].text, 'Unknown tool no_such_tool.');

  await client.ping();
  await client.close();

  // A second client of the same run is not asked about again.
  const again = connectWith(token);
  await again.connecting;
  assert.equal(questions.length, 1);
  await again.client.close();
});

test('a wrong token is refused with 401', async () => {
  const { client, connecting } = connectWith('0'.repeat(64));
  await assert.rejects(connecting, /401|Missing or wrong token/);
  await client.close();
});

test('a method outside the protocol subset is a JSON-RPC error', async () => {
  const { client, connecting } = connectWith(token);
  await connecting;
  await assert.rejects(client.listResources(), /Unknown method resources\/list/);
  await client.close();
});
