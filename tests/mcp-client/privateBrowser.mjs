// The real browser program on a desktop of its own: a private X display, a private
// session bus with an unlocked keyring, and fresh XDG folders, with the agent server turned
// on at a free loopback port. Shared by the end-to-end test and the benchmark; it uses
// nothing but Node's own modules.
import { spawn, execFile } from 'node:child_process';
import { createInterface } from 'node:readline';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync, chmodSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import net from 'node:net';

function firstLine(child) {
  return new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).once('line', resolve);
    child.once('exit', (code) => reject(new Error(`${child.spawnargs[0]} exited with ${code}`)));
  });
}

export function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

export async function until(what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export class PrivateBrowser {
  constructor(program) {
    this.program = program;
    this.children = [];
  }

  start(argv, options = {}) {
    const child = spawn(argv[0], argv.slice(1), { stdio: ['pipe', 'pipe', 'pipe'], ...options });
    this.children.push(child);
    return child;
  }

  // Runs a helper program on this desktop to its end; its output, or null when it failed.
  run(argv, input = '') {
    return new Promise((resolve) => {
      const child = execFile(argv[0], argv.slice(1), { env: this.env, timeout: 10000 }, (error, stdout) =>
        resolve(error ? null : stdout));
      // A helper that reads no input may be gone before it is written: that is no fault.
      child.stdin.on('error', () => {});
      child.stdin.end(input);
    });
  }

  // Brings up the desktop and launches the browser with `settings` (the agent server's
  // port and switch are added).
  async launch(settings = {}) {
    this.scratch = mkdtempSync(join(tmpdir(), 'vimek-mcp-'));
    for (const folder of ['home', 'config/vimek', 'data', 'cache', 'runtime'])
      mkdirSync(join(this.scratch, folder), { recursive: true });
    chmodSync(join(this.scratch, 'runtime'), 0o700);
    // -noreset: a server that resets as its last client leaves turns away one connecting then.
    const xvfb = this.start(['Xvfb', '-displayfd', '1', '-screen', '0', '1400x900x24', '-nolisten', 'tcp', '-noreset']);
    const display = `:${(await firstLine(xvfb)).trim()}`;
    const dbus = this.start(['dbus-daemon', '--session', '--nofork', '--print-address=1']);
    const bus = (await firstLine(dbus)).trim();
    this.env = {
      PATH: process.env.PATH,
      HOME: join(this.scratch, 'home'),
      XDG_CONFIG_HOME: join(this.scratch, 'config'),
      XDG_DATA_HOME: join(this.scratch, 'data'),
      XDG_CACHE_HOME: join(this.scratch, 'cache'),
      XDG_RUNTIME_DIR: join(this.scratch, 'runtime'),
      TMPDIR: this.scratch,
      DISPLAY: display,
      GDK_BACKEND: 'x11',
      DBUS_SESSION_BUS_ADDRESS: bus,
      // The engine's helper processes outlive the browser by a moment; without a shader
      // cache they leave nothing behind to race the clean-up of the scratch folder.
      MESA_SHADER_CACHE_DISABLE: 'true',
    };
    const keyring = this.start(['gnome-keyring-daemon', '--foreground', '--unlock', '--components=secrets'], { env: this.env });
    keyring.stdin.end('vimek-test-password');
    // A call to the Secret Service before this keyring owns its name would have the bus
    // start a keyring of its own, without the password, whose first store waits on a prompt
    // nobody answers: ask the bus (which starts nothing for this question) until it is ours.
    const owner = ['dbus-send', '--session', '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
      'org.freedesktop.DBus.NameHasOwner', 'string:org.freedesktop.secrets'];
    await until('the keyring on the bus', async () => /boolean true/.test((await this.run(owner)) ?? ''));
    // The keyring answers once its default collection exists.
    await until('the keyring', async () =>
      (await this.run(['secret-tool', 'store', '--label=probe', 'service', 'probe', 'account', 'probe'], 'probe')) !== null);

    this.port = await freePort();
    writeFileSync(join(this.scratch, 'config/vimek/settings.json'), JSON.stringify({
      welcomed: true, ...settings, agentsEnabled: true, agentPort: this.port,
    }));
    this.browser = this.start([this.program], { env: this.env });
    this.exited = new Promise((resolve) => this.browser.once('exit', (code, signal) => resolve({ code, signal })));
    this.browser.stdout.resume();
    this.browser.stderr.resume();
    return this;
  }

  get endpoint() {
    return `http://127.0.0.1:${this.port}/mcp`;
  }

  // The agent token, read from the keyring the way a person's set-up script would.
  token() {
    return until('the agent token in the keyring', async () => {
      const text = await this.run(['secret-tool', 'lookup', 'service', 'Vimek AI', 'account', 'mcp-token']);
      return text && /^[0-9a-f]{64}$/.test(text.trim()) ? text.trim() : null;
    });
  }

  listening() {
    return until('the agent server', () => new Promise((resolve) => {
      const socket = net.connect(this.port, '127.0.0.1', () => { socket.destroy(); resolve(true); });
      socket.on('error', () => resolve(false));
    }));
  }

  async close() {
    if (this.browser && this.browser.exitCode === null) this.browser.kill('SIGTERM');
    if (this.exited) await Promise.race([this.exited, new Promise((r) => setTimeout(r, 10000))]);
    for (const child of this.children.reverse()) if (child.exitCode === null) child.kill('SIGTERM');
    // The engine's web processes can still be writing their caches for a moment after the
    // browser itself has gone, so the removal retries while folders refill.
    if (this.scratch) {
      try {
        rmSync(this.scratch, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
      } catch {
        // Left to the test run's own temporary folder, which goes when the run ends.
      }
    }
  }
}
