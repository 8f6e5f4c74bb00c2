// The real browser program with its agent server turned on, driven by the official MCP
// client (the SDK, over Streamable HTTP) the way an outside agent drives it. The program
// runs on a desktop of its own: a private X display, a private session bus with an
// unlocked keyring, and fresh XDG folders. It finds the token where a person would: in the
// keyring. The program is named by VIMEK_PROGRAM.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { PrivateBrowser } from './privateBrowser.mjs';

const program = process.env.VIMEK_PROGRAM;
let desktop;
let pages;
let pageBase;

const fixture = `<!doctype html><title>Fixture</title>
<body>
<h1>Agent fixture</h1>
<p>Visible words for the reader.</p>
<p style="display:none">HIDDEN secret words</p>
<a href="/second">Second page</a>
<input name="q" aria-label="Search box">
<button type="button" onclick="document.title='pressed'">Press me</button>
</body>`;

// Secret fields with nothing to name them but what is typed in them: a page that asks for a
// card or a code rarely labels every box.
const secretFields = [
  { what: 'an unlabelled password', html: '<input type="password" value="secretpassword">', value: 'secretpassword' },
  { what: 'a card number by name', html: '<input name="card_number" value="4111 1111 1111 1111">', value: '4111 1111 1111 1111' },
  { what: 'a card number by autocomplete', html: '<input autocomplete="cc-number" value="5500 0000 0000 0004">', value: '5500 0000 0000 0004' },
  { what: 'a security code', html: '<input name="cvc" value="731">', value: '731' },
  { what: 'a card expiry', html: '<input autocomplete="cc-exp" value="09/31">', value: '09/31' },
  { what: 'a one-time code', html: '<input autocomplete="one-time-code" value="864209">', value: '864209' },
];
const secretsPage = `<!doctype html><title>Checkout</title><body>
${secretFields.map((f) => `<p>${f.html}</p>`).join('\n')}
<p><input name="nickname" value="plainvalue"></p>
</body>`;

before(async () => {
  assert.ok(program, 'VIMEK_PROGRAM names the browser program');
  pages = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    const body = request.url === '/second' ? '<title>Second</title><p>Second page'
      : request.url === '/secrets' ? secretsPage : fixture;
    response.end(body);
  });
  await new Promise((resolve) => pages.listen(0, '127.0.0.1', resolve));
  pageBase = `http://127.0.0.1:${pages.address().port}`;
  // Kept before it launches, so that a launch that fails still has its desktop taken down
  // and the run ends instead of waiting on the desktop's processes.
  desktop = new PrivateBrowser(program);
  await desktop.launch({ agentAutoApprove: true, agentJavaScript: true });
});

after(async () => {
  pages?.close();
  await desktop?.close();
});

async function connect(token) {
  const client = new Client({ name: 'browser-e2e-agent', version: '1.0.0' });
  const transport = new StreamableHTTPClientTransport(new URL(desktop.endpoint), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  await client.connect(transport);
  return client;
}

function textOf(result) {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, 'text');
  return result.content[0].text;
}

test('an outside agent lists the tools and reads, snapshots and captures a page of its own tab', async () => {
  const token = await desktop.token();
  await desktop.listening();
  const client = await connect(token);
  assert.equal(client.getServerVersion().name, 'vimek');

  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((t) => t.name), [
    'list_tabs', 'open_tab', 'navigate', 'read_page', 'snapshot', 'click', 'type', 'select_option',
    'press_key', 'scroll', 'wait_for', 'screenshot', 'back', 'forward', 'reload', 'focus_tab',
    'close_tab', 'ask_user', 'evaluate', 'list_bookmarks', 'search_history',
  ]);

  // A fresh profile: the first window has no tabs.
  const before = await client.callTool({ name: 'list_tabs', arguments: {} });
  assert.equal(before.isError, false);
  assert.deepEqual(JSON.parse(textOf(before)), []);

  // The agent's own tab, in the background: the user's view stays where it was.
  const opened = await client.callTool({ name: 'open_tab', arguments: { url: `${pageBase}/fixture` } });
  assert.equal(opened.isError, false, textOf(opened));
  const id = textOf(opened).match(/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/)?.[0];
  assert.ok(id, `open_tab names the tab: ${textOf(opened)}`);

  const rows = JSON.parse(textOf(await client.callTool({ name: 'list_tabs', arguments: {} })));
  assert.equal(rows.length, 1);
  assert.equal(rows[0].id, id);
  assert.equal(rows[0].url, `${pageBase}/fixture`);
  assert.equal(rows[0].agent, true);

  const read = await client.callTool({ name: 'read_page', arguments: { tab_id: id } });
  assert.equal(read.isError, false);
  const markdown = textOf(read);
  assert.match(markdown, /^# Fixture\n/);
  assert.match(markdown, /Agent fixture/);
  assert.match(markdown, /Visible words for the reader/);
  assert.doesNotMatch(markdown, /HIDDEN secret/);

  const snapshot = await client.callTool({ name: 'snapshot', arguments: { tab_id: id } });
  assert.equal(snapshot.isError, false);
  const elements = JSON.parse(textOf(snapshot));
  assert.deepEqual(elements.map((e) => [e.ref, e.role, e.label]), [
    ['e1', 'link', 'Second page'], ['e2', 'textbox', 'Search box'], ['e3', 'button', 'Press me'],
  ]);
  // A tab in the background is measured at a real window size, so a short page has
  // nothing below the fold.
  assert.deepEqual(elements.filter((e) => e.below || e.above), []);

  const shot = await client.callTool({ name: 'screenshot', arguments: { tab_id: id } });
  assert.equal(shot.content[0].type, 'image');
  assert.equal(shot.content[0].mimeType, 'image/png');
  const png = Buffer.from(shot.content[0].data, 'base64');
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.ok(png.length > 1000);

  await client.close();
});

test('secret fields are listed without their values in the snapshot, the outline and a query', async () => {
  const token = await desktop.token();
  await desktop.listening();
  const client = await connect(token);
  const opened = await client.callTool({ name: 'open_tab', arguments: { url: `${pageBase}/secrets` } });
  const id = textOf(opened).match(/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/)?.[0];
  assert.ok(id, textOf(opened));

  const listed = JSON.parse(textOf(await client.callTool({ name: 'snapshot', arguments: { tab_id: id } })));
  const outline = textOf(await client.callTool({ name: 'snapshot', arguments: { tab_id: id, format: 'outline' } }));
  // Every field is still there for the agent to hand to the user, marked secret.
  assert.equal(listed.filter((e) => e.secret).length, secretFields.length, JSON.stringify(listed));
  // A field that is not secret still shows what it holds, so the check below is not blind.
  assert.match(outline, /plainvalue/);
  for (const field of secretFields) {
    assert.ok(!JSON.stringify(listed).includes(field.value), `${field.what} in the snapshot: ${JSON.stringify(listed)}`);
    assert.ok(!outline.includes(field.value), `${field.what} in the outline: ${outline}`);
    // A query is matched against labels: one that only the value could match finds nothing,
    // so the value cannot be guessed a piece at a time either.
    const piece = field.value.slice(0, 3);
    const found = JSON.parse(textOf(await client.callTool({ name: 'snapshot', arguments: { tab_id: id, query: piece } })));
    assert.deepEqual(found.filter((e) => e.secret), [], `${field.what} found by the query "${piece}"`);
  }
  await client.close();
});

test('a script that throws is an error, and a newer question takes the older sheet down', async () => {
  const token = await desktop.token();
  await desktop.listening();
  const client = await connect(token);
  const opened = await client.callTool({ name: 'open_tab', arguments: { url: `${pageBase}/fixture` } });
  const id = textOf(opened).match(/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/)?.[0];
  assert.ok(id, textOf(opened));

  const thrown = await client.callTool({ name: 'evaluate', arguments: { tab_id: id, script: "throw new Error('no mugs')" } });
  assert.equal(thrown.isError, true);
  assert.equal(textOf(thrown), 'The script failed: Error: no mugs');
  const sum = await client.callTool({ name: 'evaluate', arguments: { tab_id: id, script: 'return 1 + 1' } });
  assert.equal(sum.isError, false);
  assert.deepEqual(JSON.parse(textOf(sum)), { result: 2 });

  // The first question's sheet is on screen when the second comes; only the second is
  // left to answer, and what the user types reaches it.
  const first = client.callTool({ name: 'ask_user', arguments: { question: 'Which colour?' } });
  await new Promise((r) => setTimeout(r, 1500));
  const second = client.callTool({ name: 'ask_user', arguments: { question: 'Which size?' } });
  assert.equal(textOf(await first), "The user didn't answer.");
  await new Promise((r) => setTimeout(r, 1500));
  await desktop.run(['xdotool', 'type', '--delay', '40', 'large']);
  await desktop.run(['xdotool', 'key', 'Return']);
  assert.equal(textOf(await second), 'large');
  await client.close();
});

// A hostile local program: opens `held` connections that each send the start of a request
// and then nothing, and keeps them open. It prints a line once all are connected.
const staller = `
const net = require('node:net');
const [port, held] = process.argv.slice(1).map(Number);
const sockets = [];
let open = 0;
for (let i = 0; i < held; i += 1) {
  const socket = net.connect(port, '127.0.0.1', () => {
    socket.write('POST /mcp HTTP/1.1\\r\\nHost: 127.0.0.1:' + port + '\\r\\nContent-Length: 40\\r\\n');
    open += 1;
    if (open === held) console.log('held');
  });
  socket.on('error', () => {});
  sockets.push(socket);
}
`;

test('connections that stall mid-request never lock the agent out', async () => {
  const token = await desktop.token();
  await desktop.listening();
  const hostile = spawn(process.execPath, ['-e', staller, String(desktop.port), '200'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  try {
    await new Promise((resolve, reject) => {
      createInterface({ input: hostile.stdout }).once('line', resolve);
      hostile.once('exit', (code) => reject(new Error(`the staller exited with ${code}`)));
    });
    const client = await connect(token);
    for (let i = 0; i < 100; i += 1) {
      const { tools } = await client.listTools();
      assert.equal(tools.length, 21, `call ${i}`);
    }
    await client.close();
  } finally {
    hostile.kill('SIGTERM');
  }
});

test('a body over the limit that the client really sends gets 413, not a reset', async () => {
  const token = await desktop.token();
  await desktop.listening();
  // fetch sends the whole body before it looks at the answer.
  const response = await fetch(desktop.endpoint, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
    body: JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'ping', pad: 'x'.repeat(2 * 1024 * 1024) }),
  });
  assert.equal(response.status, 413);
  assert.equal(await response.text(), '');
});

test('a wrong token is refused, and SIGTERM ends the browser cleanly', async () => {
  await desktop.listening();
  await assert.rejects(connect('0'.repeat(64)), /401|Missing or wrong token/);
  desktop.browser.kill('SIGTERM');
  assert.deepEqual(await desktop.exited, { code: 0, signal: null });
});
