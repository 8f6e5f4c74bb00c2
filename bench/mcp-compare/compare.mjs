// Round trips of the browser's agent server against @playwright/mcp driving Debian's
// Chromium (headless), in the same run, on the same fixture page, both over MCP's
// Streamable HTTP with the official client: `tools/list`, and a snapshot of the page.
//
//   npm ci && node compare.mjs [--rounds N] [--check]
//
// VIMEK_PROGRAM names the browser (default: ../../build/src/vimek); CHROMIUM the browser
// that Playwright drives (default: /usr/bin/chromium). With --check the run fails when a
// target is missed: our snapshot at most half of theirs, our tools/list under 1 ms.
import http from 'node:http';
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { PrivateBrowser, freePort, until } from '../../tests/mcp-client/privateBrowser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const rounds = Number(args[args.indexOf('--rounds') + 1]) || 50;
const check = args.includes('--check');
const program = process.env.VIMEK_PROGRAM || join(here, '../../build/src/vimek');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const fixture = `<!doctype html><title>Benchmark fixture</title><body>
<h1>Orders</h1>
${Array.from({ length: 40 }, (_, i) => `<p>Row ${i}: <a href="/item/${i}">Item ${i}</a>
<input aria-label="Quantity ${i}" value="${i}"> <button type="button">Add ${i}</button></p>`).join('\n')}
</body>`;

function stats(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p90: at(0.9), min: sorted[0] };
}

async function time(rounds, fn) {
  for (let i = 0; i < 3; i++) await fn(); // warm-up
  const samples = [];
  for (let i = 0; i < rounds; i++) {
    const start = process.hrtime.bigint();
    await fn();
    samples.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return stats(samples);
}

// One JSON-RPC request as a bare HTTP exchange, without the client library's own work
// (schema validation of the answer), so the server's round trip is what is measured.
function rawCall(url, headers, message) {
  return new Promise((resolve, reject) => {
    const body = JSON.stringify(message);
    const request = http.request(url, {
      method: 'POST',
      agent: false,
      headers: { 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream',
        'Content-Length': Buffer.byteLength(body), ...headers },
    }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => (response.statusCode === 200 ? resolve(text) : reject(new Error(`${response.statusCode} ${text}`))));
    });
    request.on('error', reject);
    request.end(body);
  });
}

async function connect(url, headers = {}) {
  const client = new Client({ name: 'vimek-benchmark', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers } }));
  return client;
}

const pages = http.createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  response.end(fixture);
});
await new Promise((resolve) => pages.listen(0, '127.0.0.1', resolve));
const pageURL = `http://127.0.0.1:${pages.address().port}/fixture`;

const ours = await new PrivateBrowser(program).launch({ agentAutoApprove: true });
let playwright;
const results = {};
try {
  const token = await ours.token();
  await ours.listening();
  const vimek = await connect(ours.endpoint, { Authorization: `Bearer ${token}` });
  const opened = await vimek.callTool({ name: 'open_tab', arguments: { url: pageURL, focus: true } });
  const tabID = JSON.parse(opened.content[0].text).tab_id;
  results.oursList = await time(rounds, () => vimek.listTools());
  const auth = { Authorization: `Bearer ${token}` };
  results.oursRawList = await time(rounds, () => rawCall(ours.endpoint, auth, { jsonrpc: '2.0', id: 1, method: 'tools/list' }));
  results.oursSnapshot = await time(rounds, () => vimek.callTool({ name: 'snapshot', arguments: { tab_id: tabID } }));
  await vimek.close();

  const port = await freePort();
  const flags = ['--headless', '--isolated', '--browser', 'chromium', '--executable-path', chromium,
    '--host', '127.0.0.1', '--port', String(port)];
  // Chromium's sandbox refuses to start as root; anywhere else it stays on.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  playwright = spawn(process.execPath, [join(here, 'node_modules/@playwright/mcp/cli.js'), ...flags],
    { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, DISPLAY: '' } });
  const theirURL = `http://127.0.0.1:${port}/mcp`;
  const theirs = await until('@playwright/mcp', async () => {
    try { return await connect(theirURL); } catch { return null; }
  });
  await theirs.callTool({ name: 'browser_navigate', arguments: { url: pageURL } });
  results.theirsList = await time(rounds, () => theirs.listTools());
  const session = { 'Mcp-Session-Id': theirs.transport.sessionId };
  results.theirsRawList = await time(rounds, () => rawCall(theirURL, session, { jsonrpc: '2.0', id: 1, method: 'tools/list' }));
  results.theirsSnapshot = await time(rounds, () => theirs.callTool({ name: 'browser_snapshot', arguments: {} }));
  await theirs.close();
} finally {
  playwright?.kill('SIGTERM');
  pages.close();
  await ours.close();
}

const ms = (s) => `median ${s.median.toFixed(3)} ms, p90 ${s.p90.toFixed(3)} ms, min ${s.min.toFixed(3)} ms`;
console.log(`rounds: ${rounds}`);
console.log(`tools/list  vimek:      ${ms(results.oursList)}`);
console.log(`tools/list  playwright: ${ms(results.theirsList)}`);
console.log(`tools/list  vimek, bare HTTP:      ${ms(results.oursRawList)}`);
console.log(`tools/list  playwright, bare HTTP: ${ms(results.theirsRawList)}`);
console.log(`snapshot    vimek:      ${ms(results.oursSnapshot)}`);
console.log(`snapshot    playwright: ${ms(results.theirsSnapshot)}`);
const listRatio = results.oursList.median / results.theirsList.median;
const snapshotRatio = results.oursSnapshot.median / results.theirsSnapshot.median;
console.log(`ratio vimek/playwright: tools/list ${listRatio.toFixed(2)}, snapshot ${snapshotRatio.toFixed(2)}`);
const targets = [
  [`snapshot round trip at most half of @playwright/mcp's (ratio ${snapshotRatio.toFixed(2)} <= 0.50)`, snapshotRatio <= 0.5],
  [`tools/list under 1 ms, bare HTTP (${results.oursRawList.median.toFixed(3)} ms)`, results.oursRawList.median < 1],
];
for (const [what, met] of targets) console.log(`${met ? 'met   ' : 'MISSED'} ${what}`);
if (check && targets.some(([, met]) => !met)) process.exit(1);
