"""End-to-end harness: the real browser on a desktop of its own, driven the user's way.

A `Desktop` is a private X display (Xvfb), a private session bus with an unlocked
gnome-keyring, the accessibility bus, and fresh HOME and XDG folders. `Desktop.launch`
starts the built program exactly as `scripts/run.sh` does: the same binary, the given
arguments, and no environment of the test's own beyond the desktop's. The test then finds
controls through the accessibility tree (AT-SPI), by role and name, and presses them with
real X pointer and key events (xdotool) at their on-screen extents. It reads the outcome
from what the user would see: the tree, the profile's files after a clean SIGTERM, and the
request log of a `PageServer` on 127.0.0.1.

    from vimek_e2e import Desktop, PageServer, e2e_main

    with PageServer({'/': b'<title>One</title>'}) as server, Desktop() as desk:
        app = desk.launch([server.url('/')])
        row = app.wait_for(role='list item', name='One')
        app.click(row)
        app.press('ctrl+w')
        app.quit()
        session = json.loads((desk.profile / 'session.json').read_text())

One Desktop per test process: AT-SPI is set up for the process on the desktop's bus.
Run with /usr/bin/python3 (the one that has `gi`).
"""

import http.server
import json
import os
import pathlib
import re
import shutil
import signal
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]

# How long a question to the program's accessibility tree waits for its answer (ms): a
# program busy for a moment answers late, one that hangs still fails the test in good time.
ATSPI_ANSWER_MS = 5000

# Roles a person can act on; every one of them needs a name a screen reader can say.
INTERACTIVE_ROLES = {
    'push button', 'toggle button', 'check box', 'radio button', 'menu item',
    'check menu item', 'radio menu item', 'combo box', 'entry', 'text', 'password text',
    'spin button', 'slider', 'switch', 'link', 'list item', 'tab', 'page tab',
    'tree item', 'toggle', 'menu button',
}


# What the program must never print: a toolkit CRITICAL (a precondition broken, a widget
# used after it went) or a theme parser warning (a style sheet the toolkit cannot read).
LOG_FAULTS = re.compile(r'(?:^|\s)(?:[\w-]+-)?CRITICAL \*\*|Theme parser (?:warning|error)')


def log_faults(text):
    """The lines of a program's output that fail a test."""
    return [line for line in text.splitlines() if LOG_FAULTS.search(line)]


def contrast(a, b):
    """The contrast ratio of two (r, g, b) colours of 0-255 as the web's accessibility
    guidelines count it: 1 for the same colour, 21 for black on white."""
    def luminance(c):
        def linear(v):
            v /= 255
            return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
        return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2])
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def text_contrast(rows):
    """Given the pixel rows of a patch of text on a plain backdrop: the backdrop (the most
    common colour), the text's colour (the pixel farthest from it) and their contrast."""
    counts = {}
    for row in rows:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    backdrop = max(counts, key=counts.get)
    ink = max(counts, key=lambda pixel: contrast(pixel, backdrop))
    return backdrop, ink, contrast(ink, backdrop)


def program_path():
    """The built program: ctest passes its path; by hand, the default build folder."""
    if os.environ.get('VIMEK_PROGRAM'):
        return os.environ['VIMEK_PROGRAM']
    build = os.environ.get('VIMEK_BUILD_DIR') or str(ROOT / 'build')
    return str(pathlib.Path(build) / 'src' / 'vimek')


def until(what, probe, seconds=30.0, interval=0.1):
    """Polls `probe` until it returns something true; fails the test when time runs out."""
    end = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f'timed out after {seconds:g} s waiting for {what}')
        time.sleep(interval)


def _first_line(process, seconds=15.0):
    """The first line a helper program prints (its display number or bus address)."""
    result = {}

    def read():
        result['line'] = process.stdout.readline()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    reader.join(seconds)
    line = result.get('line', b'')
    if not line:
        raise RuntimeError(f'{process.args[0]} printed nothing')
    return line.decode().strip()


class PageServer:
    """A loopback HTTP server with a request log.

    `routes` maps a path (without the query) to the body as bytes or str (served as HTML), to a
    tuple (status, headers dict, body), or to a callable taking the request handler and returning
    one of those. A body may be an iterator of byte pieces, sent one by one (the route then gives
    the Content-Length header). Unknown paths answer 404. `requests` lists every request as a dict with method,
    path (with the query), host and headers, in arrival order.
    """

    def __init__(self, routes=None):
        self.routes = dict(routes or {})
        self.requests = []
        self._lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = 'HTTP/1.1'

            def log_message(self, *args):
                pass

            def _answer(self):
                length = int(self.headers.get('Content-Length') or 0)
                self.body = self.rfile.read(length) if length else b''
                with server._lock:
                    server.requests.append({
                        'method': self.command, 'path': self.path,
                        'host': self.headers.get('Host', ''), 'headers': dict(self.headers),
                        'body': self.body,
                    })
                route = server.routes.get(self.path.split('?', 1)[0])
                if callable(route):
                    route = route(self)
                if route is None:
                    route = (404, {}, b'<title>Not found</title>Not found')
                if not isinstance(route, tuple):
                    route = (200, {}, route)
                status, headers, body = route
                if isinstance(body, str):
                    body = body.encode()
                self.send_response(status)
                headers = {'Content-Type': 'text/html; charset=utf-8', **headers}
                for name, value in headers.items():
                    self.send_header(name, value)
                # A body given as an iterator of pieces is sent piece by piece (a slow
                # download); its route names the Content-Length itself.
                streamed = not isinstance(body, (bytes, bytearray))
                if not streamed:
                    self.send_header('Content-Length', str(len(body)))
                self.end_headers()
                if self.command == 'HEAD':
                    return
                if not streamed:
                    self.wfile.write(body)
                    return
                for piece in body:
                    self.wfile.write(piece)
                    self.wfile.flush()

            do_GET = do_POST = do_HEAD = _answer

        class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True
            allow_reuse_address = True

            def handle_error(self, request, client_address):
                # The engine drops idle keep-alive connections when a page goes; that is no fault.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, client_address)

        self._server = Server(('127.0.0.1', 0), Handler)
        self.port = self._server.server_address[1]

    def url(self, path='/'):
        return f'http://127.0.0.1:{self.port}{path}'

    def paths(self):
        with self._lock:
            return [r['path'] for r in self.requests]

    def __enter__(self):
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()


class Desktop:
    """A private X display, session bus, keyring and accessibility bus, with fresh folders."""

    def __init__(self, size=(1400, 900), welcomed=True):
        """`welcomed` False starts the program on a truly fresh profile, with the first-run
        tour; otherwise each launch finds the tour marked as done, as after a first run."""
        self.size = size
        self.welcomed = welcomed
        self._children = []
        self.apps = []

    def __enter__(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix='vimek-e2e-'))
        for folder in ('home', 'config', 'data', 'cache', 'runtime'):
            (self.scratch / folder).mkdir()
        (self.scratch / 'runtime').chmod(0o700)
        try:
            self._start_services()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _spawn(self, argv, **kwargs):
        # Each service ends with this process (setpriv asks the kernel to signal it then), so a
        # test that dies before cleaning up leaves no display or bus behind.
        argv = ['setpriv', '--pdeathsig', 'TERM', '--', *argv]
        child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
        self._children.append(child)
        return child

    def _start_services(self):
        width, height = self.size
        # Xvfb picks a display number no other server holds (-displayfd), so tests side by
        # side never share one; what it says on the way is kept for a failing test's message.
        # An X server resets whenever its last client leaves, and turns away whoever connects
        # meanwhile: the display's first short-lived client (a probe, the clipboard reader)
        # would leave the program "cannot open display". -noreset keeps it up throughout.
        self._xvfb_log = open(self.scratch / 'xvfb.log', 'wb')
        self._xvfb = self._spawn(['Xvfb', '-displayfd', '1', '-screen', '0', f'{width}x{height}x24',
                                  '-nolisten', 'tcp', '-noreset'], stdout=subprocess.PIPE, stderr=self._xvfb_log)
        self.display = ':' + _first_line(self._xvfb)
        self.env = {
            'PATH': os.environ.get('PATH', '/usr/bin:/bin'),
            'HOME': str(self.scratch / 'home'),
            'XDG_CONFIG_HOME': str(self.scratch / 'config'),
            'XDG_DATA_HOME': str(self.scratch / 'data'),
            'XDG_CACHE_HOME': str(self.scratch / 'cache'),
            'XDG_RUNTIME_DIR': str(self.scratch / 'runtime'),
            'TMPDIR': str(self.scratch),
            'DISPLAY': self.display,
            'LANG': os.environ.get('LANG', 'C.UTF-8'),
        }
        # The toolkit renderer named by whoever runs the tests reaches the program, as a user's
        # own choice does: GSK_RENDERER=gl draws with GL, as on a machine with a graphics card.
        if os.environ.get('GSK_RENDERER'):
            self.env['GSK_RENDERER'] = os.environ['GSK_RENDERER']
        # The bus starts services with its own environment, and finds their service files
        # under its XDG_DATA_HOME: the desktop's, so that a program it starts runs there too.
        dbus = self._spawn(['dbus-daemon', '--session', '--nofork', '--print-address=1'], env=self.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.bus = _first_line(dbus)
        self.env['DBUS_SESSION_BUS_ADDRESS'] = self.bus
        until('the display to answer', self._display_answers, 30)
        # The keyring answers on the bus; it reads the password that unlocks it on its input.
        keyring = subprocess.run(
            ['gnome-keyring-daemon', '--unlock', '--components=secrets'],
            input=b'vimek-e2e-password', env=self.env, capture_output=True, timeout=20,
            start_new_session=True)
        for line in keyring.stdout.decode().splitlines():
            name, _, value = line.partition('=')
            if name == 'GNOME_KEYRING_CONTROL':
                self.env[name] = value
        self._keyring_control = self.env.get('GNOME_KEYRING_CONTROL')
        self._login_service()
        self._spawn(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'], env=self.env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # This process reads the tree over the same buses as the program shows it on.
        os.environ['DISPLAY'] = self.display
        os.environ['DBUS_SESSION_BUS_ADDRESS'] = self.bus
        until('the accessibility bus', self._a11y_bus_ready, 15)
        Atspi.init()
        # The accessibility library gives up on a program that takes longer than 0.8 s to
        # answer (15 s in its first seconds), and a question given up on reads as no child,
        # no name or no state. A program busy for a moment on a loaded machine would then
        # look as if a control were gone or unnamed, and a check that looks once, or a wait
        # for something to go, would take the silence for the answer. It waits for the answer.
        Atspi.set_timeout(ATSPI_ANSWER_MS, 15000)

    def _login_service(self):
        """The program's owner check asks PAM whether a password is the user's own. Here the
        service file comes from a folder of the test's (VIMEK_PAM_CONFDIR): pam_exec hands
        the password that the program's conversation gave to a script, which notes each call
        and takes only LOGIN_PASSWORD. The program's side is the real one; the test decides
        which password is right without touching the system's accounts or /etc/pam.d."""
        folder = self.scratch / 'pam'
        folder.mkdir()
        script = folder / 'check'
        script.write_text('#!/bin/sh\n'
                          f'echo "$PAM_TYPE $PAM_SERVICE $PAM_USER" >> \'{folder}/calls\'\n'
                          "typed=$(/usr/bin/tr -d '\\000')\n"
                          f'[ "$typed" = \'{LOGIN_PASSWORD}\' ]\n')
        script.chmod(0o700)
        (folder / 'vimek').write_text(
            f'auth [success=1 default=ignore] pam_exec.so quiet expose_authtok {script}\n'
            'auth requisite pam_deny.so\n'
            'auth required pam_permit.so\n'
            'account required pam_permit.so\n')
        self.env['VIMEK_PAM_CONFDIR'] = str(folder)

    def login_checks(self):
        """One line ("auth vimek USER") per password the program had the system check."""
        calls = self.scratch / 'pam' / 'calls'
        return calls.read_text().splitlines() if calls.exists() else []

    def _display_answers(self):
        if self._xvfb.poll() is not None:
            raise AssertionError(f'Xvfb {self.display} ended with {self._xvfb.returncode}:\n{self.xvfb_output()}')
        probe = subprocess.run(['xdotool', 'getdisplaygeometry'], env=self.env, capture_output=True, timeout=20)
        return probe.returncode == 0

    def xvfb_output(self):
        """What the display's server said, and whether it still runs, for a failing test."""
        self._xvfb_log.flush()
        fate = 'runs' if self._xvfb.poll() is None else f'ended with {self._xvfb.returncode}'
        return f'Xvfb {self.display} {fate}; it said:\n' + (self.scratch / 'xvfb.log').read_text(errors='replace')

    def owned(self, pgid):
        """The live processes of group `pgid` started on this desktop. A group's number may
        be taken again by a stranger once its last process is gone, so a group is never
        signalled by number alone: each member must carry this desktop's folders."""
        marker = str(self.scratch).encode()
        found = []
        for entry in os.listdir('/proc'):
            if not entry.isdigit():
                continue
            try:
                stat = pathlib.Path(f'/proc/{entry}/stat').read_text()
                if int(stat.rpartition(')')[2].split()[2]) != pgid:
                    continue
                if marker in pathlib.Path(f'/proc/{entry}/environ').read_bytes():
                    found.append(int(entry))
            except (OSError, ValueError, IndexError):
                continue
        return found

    def _a11y_bus_ready(self):
        probe = subprocess.run(
            ['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
             'org.a11y.Bus.GetAddress'], env=self.env, capture_output=True)
        return probe.returncode == 0

    @property
    def profile(self):
        """The profile folder the program uses when VIMEK_PROFILE is not set."""
        return self.scratch / 'data' / 'Vimek'

    @property
    def config(self):
        return self.scratch / 'config' / 'vimek'

    def write_settings(self, settings):
        """Writes settings.json as if the user had set them in an earlier run."""
        self.config.mkdir(parents=True, exist_ok=True)
        (self.config / 'settings.json').write_text(json.dumps(settings))

    def _mark_welcomed(self):
        """Adds the key that marks the tour as done to settings.json, keeping what a test
        wrote there; a file that is no JSON object (a test's damaged file) stays as it is."""
        path = self.config / 'settings.json'
        settings = {}
        if path.exists():
            try:
                settings = json.loads(path.read_text())
            except ValueError:
                return
            if not isinstance(settings, dict) or 'welcomed' in settings:
                return
        settings['welcomed'] = True
        self.config.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(settings))

    def launch(self, args=(), extra_env=None):
        """Starts the program as scripts/run.sh does, with `args` after it."""
        if self.welcomed:
            self._mark_welcomed()
        env = dict(self.env)
        env.update(extra_env or {})
        log = open(self.scratch / f'vimek-{len(self.apps)}.log', 'wb')
        process = subprocess.Popen([program_path(), *args], env=env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        app = App(self, process, log)
        self.apps.append(app)
        return app

    def _read_clipboard(self, reader, answer):
        """Runs a GTK client of its own that reads the desktop's clipboard: `reader` is the Gdk
        read call's name ('text', 'texture'), `answer` an expression of the read value `v` giving
        the text it prints. Gives what it printed, or None when the clipboard held no such value."""
        script = '\n'.join([
            "import sys, gi",
            "gi.require_version('Gtk', '4.0')",
            "gi.require_version('Gdk', '4.0')",
            "from gi.repository import Gdk, Gtk, GLib",
            "Gtk.init()",
            "loop, out = GLib.MainLoop(), {}",
            "def done(clipboard, result):",
            "    try:",
            f"        v = clipboard.read_{reader}_finish(result)",
            f"        out['answer'] = None if v is None else {answer}",
            "    except GLib.Error:",
            "        out['answer'] = None",
            "    loop.quit()",
            f"Gdk.Display.get_default().get_clipboard().read_{reader}_async(None, done)",
            "loop.run()",
            "sys.stdout.write('' if out['answer'] is None else 'T' + out['answer'])",
        ])
        result = subprocess.run(['/usr/bin/python3', '-c', script], env=self.env, capture_output=True,
                                text=True, timeout=30)
        return result.stdout[1:] if result.stdout.startswith('T') else None

    def clipboard_text(self):
        """The text on the desktop's clipboard now (None when it holds no text)."""
        return self._read_clipboard('text', 'v')

    def clipboard_image_size(self):
        """The (width, height) of the picture on the desktop's clipboard now (None when it holds
        no picture)."""
        size = self._read_clipboard('texture', "f'{v.get_width()}x{v.get_height()}'")
        if not size:
            return None
        width, height = size.split('x')
        return int(width), int(height)

    def screenshot(self, name):
        """Saves what the screen shows now as build/screenshots/NAME.png, beside the view tests'
        pictures, for people to look at."""
        folder = pathlib.Path(program_path()).resolve().parents[1] / 'screenshots'
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run(['import', '-window', 'root', str(folder / f'{name}.png')], env=self.env,
                       capture_output=True, timeout=30)

    def clipboard_png(self, path):
        """Writes the picture on the desktop's clipboard to `path` as PNG, read by a GTK client
        of its own; False when the clipboard holds no picture."""
        script = '\n'.join([
            "import sys, gi",
            "gi.require_version('Gtk', '4.0')",
            "gi.require_version('Gdk', '4.0')",
            "from gi.repository import Gdk, Gtk, GLib",
            "Gtk.init()",
            "loop, out = GLib.MainLoop(), {}",
            "def done(clipboard, result):",
            "    try:",
            "        out['ok'] = clipboard.read_texture_finish(result).save_to_png(sys.argv[1])",
            "    except GLib.Error:",
            "        out['ok'] = False",
            "    loop.quit()",
            "Gdk.Display.get_default().get_clipboard().read_texture_async(None, done)",
            "loop.run()",
            "sys.stdout.write('yes' if out['ok'] else 'no')",
        ])
        result = subprocess.run(['/usr/bin/python3', '-c', script, str(path)], env=self.env, capture_output=True,
                                text=True, timeout=30)
        return result.stdout == 'yes'

    def attach(self, pid):
        """The program started by someone else on this desktop (the session bus, say), by its
        process id. Its output is not captured."""
        log = open(self.scratch / f'vimek-{len(self.apps)}.log', 'wb')
        app = App(self, _Started(pid), log)
        self.apps.append(app)
        return app

    def search_provider_call(self, method, *args):
        """Calls the browser's desktop search provider on the session bus as GNOME Shell does;
        the reply as gdbus prints it, or None when the call failed."""
        done = subprocess.run(['gdbus', 'call', '--session', '--dest', 'org.vimek.Browser', '--object-path',
                               '/org/vimek/Browser/SearchProvider', '--method',
                               f'org.gnome.Shell.SearchProvider2.{method}', *args],
                              env=self.env, capture_output=True, text=True, timeout=30)
        return done.stdout.strip() if done.returncode == 0 else None

    def xdotool(self, *args, check=True):
        result = subprocess.run(['xdotool', *args], env=self.env, capture_output=True, timeout=20)
        if check and result.returncode != 0:
            raise RuntimeError(f'xdotool {" ".join(args)}: {result.stderr.decode().strip()}')
        return result.stdout.decode()

    def shown_windows(self, *criteria, seconds=10.0):
        """The ids of the mapped X windows that match xdotool's search `criteria`. A search
        walks every window on the display, and one that is destroyed during the walk (a tooltip
        or a card going away) ends it with an X error and no answer at all; then the search
        runs again, until a walk completes."""
        end = time.monotonic() + seconds
        while True:
            result = subprocess.run(['xdotool', 'search', '--onlyvisible', *criteria], env=self.env,
                                    capture_output=True, timeout=20)
            if b'X Error' not in result.stderr:
                return result.stdout.decode().split()
            if time.monotonic() > end:
                raise AssertionError(f'xdotool search {" ".join(criteria)} kept failing: '
                                     f'{result.stderr.decode().strip()}')

    def pixel(self, x, y):
        """The colour on screen at (x, y) as an (r, g, b) tuple of 0-255, read from the display
        itself (ImageMagick's import), so it is what the user sees, pointer and all."""
        result = subprocess.run(
            ['import', '-window', 'root', '-crop', f'1x1+{int(x)}+{int(y)}', '-depth', '8', 'txt:-'],
            env=self.env, capture_output=True, timeout=20)
        if result.returncode != 0:
            raise RuntimeError(f'import: {result.stderr.decode().strip()}')
        for line in result.stdout.decode().splitlines():
            if line.startswith('0,0:') and '#' in line:
                code = line.split('#', 1)[1][:6]
                return tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))
        raise RuntimeError(f'import gave no pixel: {result.stdout.decode().strip()}')

    def pixels(self, x, y, width, height):
        """The colours on screen in a rectangle, read like `pixel`: rows of (r, g, b) tuples."""
        result = subprocess.run(
            ['import', '-window', 'root', '-crop', f'{int(width)}x{int(height)}+{int(x)}+{int(y)}', '-depth', '8',
             'rgb:-'], env=self.env, capture_output=True, timeout=20)
        data = result.stdout
        if result.returncode != 0 or len(data) != int(width) * int(height) * 3:
            raise RuntimeError(f'import: {result.stderr.decode().strip()}')
        row = int(width) * 3
        return [[tuple(data[r * row + c * 3:r * row + c * 3 + 3]) for c in range(int(width))]
                for r in range(int(height))]

    def __exit__(self, *exc):
        faults = []
        for app in self.apps:
            try:
                app.kill()
            except AssertionError as fault:
                faults.append(str(fault))
        for child in reversed(self._children):
            if child.poll() is None:
                try:
                    os.killpg(child.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(child.pid, signal.SIGKILL)
                    child.wait()
        self._stop_keyring()
        if getattr(self, '_xvfb_log', None):
            self._xvfb_log.close()
        if os.environ.get('VIMEK_E2E_KEEP'):
            print(f'kept {self.scratch}', file=sys.stderr)
        else:
            shutil.rmtree(self.scratch, ignore_errors=True)
        # A test that failed already says why; a passing one fails on what the program logged.
        if faults and exc[0] is None:
            raise AssertionError('\n'.join(faults))

    def _stop_keyring(self):
        # gnome-keyring forks itself away from us; its control folder names it.
        control = getattr(self, '_keyring_control', None)
        if not control:
            return
        found = subprocess.run(['pgrep', '-f', 'gnome-keyring-daemon'], capture_output=True)
        for pid in found.stdout.decode().split():
            try:
                environ = pathlib.Path(f'/proc/{pid}/environ').read_bytes()
            except OSError:
                continue
            if f'DBUS_SESSION_BUS_ADDRESS={self.bus}'.encode() in environ:
                try:
                    os.kill(int(pid), signal.SIGTERM)
                except ProcessLookupError:
                    pass


def _role(node):
    try:
        return node.get_role_name()
    except Exception:
        return ''


def _name(node):
    try:
        return node.get_name() or ''
    except Exception:
        return ''


def _children(node):
    try:
        count = node.get_child_count()
    except Exception:
        return []
    result = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except Exception:
            child = None
        if child is not None:
            result.append(child)
    return result


def _states(node):
    try:
        return node.get_state_set()
    except Exception:
        return None


def visible(node):
    """Shown with a size: GTK 4.8 sets no SHOWING state below the window, so use VISIBLE."""
    states = _states(node)
    if states is None or not states.contains(Atspi.StateType.VISIBLE):
        return False
    try:
        extents = node.get_extents(Atspi.CoordType.WINDOW)
    except Exception:
        return False
    return extents.width > 0 and extents.height > 0


def has_state(node, state):
    states = _states(node)
    return bool(states and states.contains(getattr(Atspi.StateType, state.upper())))


def walk(node, depth=0, max_depth=80):
    """Every node below `node`, depth first."""
    yield node
    if depth >= max_depth:
        return
    for child in _children(node):
        yield from walk(child, depth + 1, max_depth)


def describe(node):
    return f'{_role(node)} "{_name(node)}"'


class _Started:
    """What App needs of a process this test did not start: its id, whether it runs, a
    signal, and a wait for its end (whose status is unknown, so None)."""

    returncode = None

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        try:
            os.kill(self.pid, 0)
        except ProcessLookupError:
            return 0
        # A zombie still answers; it has ended all the same.
        try:
            state = pathlib.Path(f'/proc/{self.pid}/stat').read_text().rsplit(')', 1)[1].split()[0]
        except OSError:
            return 0
        return 0 if state == 'Z' else None

    def send_signal(self, sig):
        os.kill(self.pid, sig)

    def wait(self, timeout=None):
        end = time.monotonic() + (timeout if timeout is not None else 1e9)
        while self.poll() is None:
            if time.monotonic() > end:
                raise subprocess.TimeoutExpired(str(self.pid), timeout)
            time.sleep(0.05)
        return None


class App:
    """The running program, its accessibility tree and the user's pointer and keys."""

    def __init__(self, desktop, process, log):
        self.desktop = desktop
        self.process = process
        self._log = log
        self._log_checked = False

    @property
    def pid(self):
        return self.process.pid

    def processes(self, command=None):
        """The program's process and every process below it (the engine's helpers run inside
        their sandbox), as pids; only those whose command name starts with `command` when
        given (the kernel keeps 15 characters: 'WebKitWebProces')."""
        children = {}
        for entry in os.listdir('/proc'):
            if not entry.isdigit():
                continue
            try:
                stat = pathlib.Path(f'/proc/{entry}/stat').read_text()
            except OSError:
                continue
            parent = int(stat.rpartition(')')[2].split()[1])
            children.setdefault(parent, []).append(int(entry))
        found, todo = [], [self.pid]
        while todo:
            pid = todo.pop()
            found.append(pid)
            todo.extend(children.get(pid, []))
        if command is None:
            return found
        named = []
        for pid in found:
            try:
                if pathlib.Path(f'/proc/{pid}/comm').read_text().strip().startswith(command[:15]):
                    named.append(pid)
            except OSError:
                pass
        return named

    def web_processes(self):
        """The pids of the engine's web processes: one for each page that has a web view."""
        return set(self.processes('WebKitWebProcess'))

    def output(self):
        """What the program printed so far (standard output and error)."""
        self._log.flush()
        return (self.desktop.scratch / pathlib.Path(self._log.name).name).read_text(errors='replace')

    def accessible(self):
        """The program's application node on the accessibility bus, or None."""
        root = Atspi.get_desktop(0)
        for node in _children(root):
            try:
                if node.get_process_id() == self.pid:
                    return node
            except Exception:
                continue
        return None

    def windows(self):
        node = self.accessible()
        return _children(node) if node else []

    def window(self, name=None):
        """The first shown window (whose title contains `name`, when given)."""
        for win in self.windows():
            if name is None or name in _name(win):
                if has_state(win, 'visible') or has_state(win, 'showing'):
                    return win
        return None

    def find_all(self, role=None, name=None, within=None, contains=False, shown=True):
        """Nodes of `role` (AT-SPI role name, e.g. 'push button') and `name` (exact, or a part of
        it with contains=True), below `within` or in every window of the program."""
        roots = [within] if within is not None else self.windows()
        found = []
        for root in roots:
            for node in walk(root):
                if role is not None and _role(node) != role:
                    continue
                if name is not None:
                    text = _name(node)
                    if (name not in text) if contains else (text != name):
                        continue
                if shown and not visible(node):
                    continue
                found.append(node)
        return found

    def find(self, role=None, name=None, **kwargs):
        found = self.find_all(role, name, **kwargs)
        return found[0] if found else None

    def wait_for(self, role=None, name=None, seconds=30.0, **kwargs):
        """Waits until a node of that role and name is shown, and gives it."""
        self._check_alive()
        return until(f'{role} "{name}"', lambda: self._check_alive() or self.find(role, name, **kwargs),
                     seconds)

    def wait_gone(self, role=None, name=None, seconds=30.0, **kwargs):
        until(f'{role} "{name}" to go', lambda: not self.find(role, name, **kwargs), seconds)

    def _check_alive(self):
        if self.process.poll() is not None:
            raise AssertionError(f'vimek exited with {self.process.returncode}:\n{self.output()}\n'
                                 f'{self.desktop.xvfb_output()}')
        return None

    def _x_window_origin(self, node):
        """The screen position of the X window that holds `node`: GTK 4.8 reports extents only
        relative to their window."""
        top = node
        while True:
            try:
                parent = top.get_parent()
            except Exception:
                parent = None
            if parent is None or _role(parent) == 'application':
                break
            top = parent
        title = _name(top)
        try:
            frame = top.get_extents(Atspi.CoordType.WINDOW)
        except Exception:
            frame = None
        ids = self.desktop.shown_windows('--pid', str(self.pid))
        best = None
        for wid in ids:
            wname = self.desktop.xdotool('getwindowname', wid, check=False).strip()
            geometry = self.desktop.xdotool('getwindowgeometry', '--shell', wid, check=False)
            values = dict(line.split('=', 1) for line in geometry.split() if '=' in line)
            if not values:
                continue
            width, height = int(values['WIDTH']), int(values['HEIGHT'])
            # Without a compositor GTK draws a thin frame around the window's content; the tree's
            # extents start inside it.
            margin_x = margin_y = 0
            if frame is not None and frame.width > 0:
                margin_x = max(0, (width - frame.width) // 2)
                margin_y = max(0, (height - frame.height) // 2)
            origin = (int(values['X']) + margin_x, int(values['Y']) + margin_y, wid)
            if wname == title:
                return origin
            # The tree may still say the title the window had a moment ago (it learns names
            # late on a loaded machine); then the window is the one of the frame's size, never
            # a tooltip or popover surface shown beside it.
            if frame is None or frame.width <= 0:
                best = best or (0, origin)
                continue
            if width < frame.width or height < frame.height:
                continue
            misfit = (width - frame.width) + (height - frame.height)
            if best is None or misfit < best[0]:
                best = (misfit, origin)
        if best is None:
            raise AssertionError(f'no X window for {describe(top)}')
        return best[1]

    def _settled_extents(self, node, seconds=5.0):
        """The node's extents once they hold still: a row that is still moving (a list laid
        out again as pages arrive, a button sliding in) is pressed where it ends up, not where
        it was a moment before. Something that keeps moving is taken where it is at the end."""
        extents = node.get_extents(Atspi.CoordType.WINDOW)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.05)
            again = node.get_extents(Atspi.CoordType.WINDOW)
            if (again.x, again.y, again.width, again.height) == (extents.x, extents.y, extents.width, extents.height):
                return again
            extents = again
        return extents

    def center(self, node):
        """The screen point at the middle of `node`, once it holds still."""
        extents = self._settled_extents(node)
        x, y, _ = self._x_window_origin(node)
        return x + extents.x + extents.width // 2, y + extents.y + extents.height // 2

    def _move_pointer(self, x, y):
        """Moves the pointer to (x, y) and waits until it is there. xdotool's wait for the move
        lasts 15 s when the pointer is there already, so a pointer in place steps aside first:
        the window under it still sees it move there."""
        here = self.desktop.xdotool('getmouselocation', '--shell', check=False)
        values = dict(line.split('=', 1) for line in here.split() if '=' in line)
        if values.get('X') == str(x) and values.get('Y') == str(y):
            self.desktop.xdotool('mousemove', '--sync', str(x + 1), str(y))
            # GTK merges the motions of one frame: without a pause the step aside and back
            # arrive as no motion at all, as if the pointer had stayed at rest.
            time.sleep(0.1)
        self.desktop.xdotool('mousemove', '--sync', str(x), str(y))

    def click(self, node, button=1, modifiers=None, point=None, count=1):
        """A real pointer click at the middle of `node` (or at `point`, relative to its window);
        `count=2` is a double-click."""
        self._check_alive()
        if point is not None:
            x, y, _ = self._x_window_origin(node)
            x, y = x + point[0], y + point[1]
        else:
            x, y = self.center(node)
        self._move_pointer(x, y)
        time.sleep(0.05)
        if modifiers:
            self.desktop.xdotool('keydown', modifiers)
        self.desktop.xdotool('click', '--repeat', str(count), '--delay', '60', str(button))
        if modifiers:
            self.desktop.xdotool('keyup', modifiers)

    def hover(self, node):
        x, y = self.center(node)
        self._move_pointer(x, y)

    def scroll(self, node, clicks=1, down=True):
        """Turns the mouse wheel by `clicks` notches with the pointer over the middle of `node`."""
        self._check_alive()
        x, y = self.center(node)
        self._move_pointer(x, y)
        self.desktop.xdotool('click', '--repeat', str(clicks), '--delay', '30', '5' if down else '4')

    def origin(self, node):
        """The screen point of the top-left corner of `node`."""
        extents = node.get_extents(Atspi.CoordType.WINDOW)
        x, y, _ = self._x_window_origin(node)
        return x + extents.x, y + extents.y

    def focus_window(self, node=None):
        """Gives the program's window the keyboard, as a click on its title would."""
        target = node if node is not None else self.window()
        _, _, wid = self._x_window_origin(target)
        self.desktop.xdotool('windowfocus', '--sync', wid, check=False)

    def press(self, *keys):
        """Real key presses, e.g. press('ctrl+w'), press('Escape', 'Return')."""
        self._check_alive()
        self.desktop.xdotool('key', '--clearmodifiers', '--delay', '40', *keys)

    def type(self, text):
        self._check_alive()
        self.desktop.xdotool('type', '--clearmodifiers', '--delay', '20', text)

    def open_tab(self, url, title):
        """Opens `url` the user's way: the sidebar's New Tab button, the address typed, Return;
        waits for the new tab's row, named `title`, and gives it."""
        self.click(self.wait_for('push button', 'New tab'))
        self.type(url)
        self.press('Return')
        return self.wait_for('list item', title)

    def choose_menu_item(self, name, steps=20):
        """Walks the open menu with the arrow keys to `name` and chooses it: items inside popover
        menus report no usable position."""
        for _ in range(steps):
            self.press('Down')
            focused = self.focused()
            if focused is not None and focused.get_name() == name:
                self.press('Return')
                return
        raise AssertionError(f'no menu item "{name}"')

    def wait_menu(self, seconds=10.0):
        """Waits until an open menu holds the keyboard and gives the node that has it: the
        menu itself as it opens, with no item chosen yet (the first Down chooses the first
        item), or one of its items."""
        roles = ('menu', 'menu item', 'check menu item', 'radio menu item')
        return until('a menu to take the keyboard', lambda: (f := self.focused()) is not None and _role(f) in roles and f,
                     seconds)

    def focus_menu_item(self, name, key='Down', steps=20):
        """Presses `key` in the open menu until the item `name` has the keyboard, and gives it.
        After each press it waits for the keyboard to leave the item it was on: on a loaded
        machine the tree learns of the move a moment late, and a walk that looked at once
        would press again before seeing the item it wanted, and go past it."""
        for _ in range(steps):
            current = _name(until('an item to have the keyboard', self.focused, 10))
            if current == name:
                return self.focused()
            self.press(key)
            until(f'the keyboard to leave "{current}"', lambda: (f := self.focused()) is not None and _name(f) != current,
                  10)
        raise AssertionError(f'no menu item "{name}"')

    def focused(self):
        """The node that has the keyboard focus, or None."""
        for win in self.windows():
            for node in walk(win):
                if has_state(node, 'focused'):
                    return node
        return None

    def text_in(self, node):
        """The text a field holds, as its accessible text tells it, or None."""
        try:
            return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        except Exception:
            return None

    def selected_names(self, role='list item', within=None):
        """The names of the shown nodes of `role` that carry the SELECTED state, in tree order."""
        return [_name(node) for node in self.find_all(role, within=within) if has_state(node, 'selected')]

    def do_action(self, node, action):
        """Runs one of the node's named accessible actions, as a screen reader's command would."""
        self._check_alive()
        names = [node.get_action_name(i) for i in range(node.get_n_actions())]
        if action not in names:
            raise AssertionError(f'{describe(node)} has no action "{action}"; it has {names}')
        return node.do_action(names.index(action))

    def unnamed_controls(self, within=None, seconds=10.0):
        """Shown interactive controls without an accessible name, or named after their class.
        The tree learns a control that was just made before its name on a loaded machine: an
        unnamed one is looked at again until every control has a name or `seconds` pass."""
        end = time.monotonic() + seconds
        while True:
            bad = []
            roots = [within] if within is not None else [
                w for w in self.windows() if visible(w) or has_state(w, 'visible')]
            for root in roots:
                for node in walk(root):
                    if _role(node) not in INTERACTIVE_ROLES or not visible(node):
                        continue
                    name = _name(node).strip()
                    if not name or name.startswith('gtkmm__') or name.startswith('Gtk'):
                        bad.append(describe(node))
            if not bad or time.monotonic() > end:
                return bad
            time.sleep(0.2)

    def quit(self, seconds=30.0):
        """Ends the program the way the desktop does at log-out (SIGTERM) and waits; its exit
        status."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f'vimek did not end within {seconds:g} s of SIGTERM:\n{self.output()}')

    def kill(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                # Not the leader of its own group (started by the session bus, say).
                os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()
        # The engine's own helper processes share the program's group, and may outlive it.
        # The program is gone, so its number may be another test's by now: only this
        # desktop's processes are ended.
        for pid in self.desktop.owned(self.process.pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self._log.closed:
            return
        self._log.close()
        self.check_log()

    def check_log(self):
        """Fails the test (once) when the program's output so far holds a CRITICAL or a theme
        parser warning."""
        if self._log_checked:
            return
        self._log_checked = True
        faults = log_faults((self.desktop.scratch / pathlib.Path(self._log.name).name).read_text(errors='replace'))
        if faults:
            raise AssertionError('the program logged:\n' + '\n'.join(faults))


def dump(node, depth=0, out=None, max_depth=40):
    """The tree below `node` as indented text, for a failing test's message."""
    out = [] if out is None else out
    extents = ''
    try:
        e = node.get_extents(Atspi.CoordType.WINDOW)
        extents = f' [{e.x},{e.y} {e.width}x{e.height}]'
    except Exception:
        pass
    out.append('  ' * depth + describe(node) + extents)
    if depth < max_depth:
        for child in _children(node):
            dump(child, depth + 1, out, max_depth)
    return '\n'.join(out)


def write_session(path, tabs, spaces=('Personal',), folders=(), active_space=None):
    """Writes the session file at `path` (a profile's session.json, or its backup) as an
    earlier run would have left it, and gives the session written.

    `tabs` are dicts of a tab's 'url' and 'title', and of what it has beyond a plain tab:
    'pinned', 'homeURL', 'customTitle', 'favorite', 'lastActive' (seconds since 2001), 'space'
    (a space's name; the first space when left out), 'folder' (a folder's name) and 'current'
    (True: its space's current tab). `spaces` are the spaces' names, in order; the one named
    `active_space` (the first when left out) is on screen. `folders` are (name, space name)
    pairs, or (name, space name, collapsed) triples. Tabs were last active in their order, a
    second apart, ending now, unless they say otherwise."""
    import uuid

    def new_id():
        return str(uuid.uuid4()).upper()

    ids = {name: new_id() for name in spaces}
    made = {}
    for folder in folders:
        name, space, collapsed = (tuple(folder) + (False,))[:3]
        made[name] = (space, {'id': new_id(), 'name': name, 'collapsed': collapsed})
    records, current = [], {}
    now = time.time() - 978307200
    for i, tab in enumerate(tabs):
        space = tab.get('space', spaces[0])
        extra = {key: value for key, value in tab.items() if key not in ('space', 'folder', 'current')}
        record = {'id': new_id(), 'space': ids[space], 'pinned': False, 'lastActive': now - len(tabs) + i, **extra}
        if 'folder' in tab:
            record['folder'] = made[tab['folder']][1]['id']
        if tab.get('current'):
            current[space] = record['id']
        records.append(record)
    session_spaces = []
    for name in spaces:
        space = {'id': ids[name], 'name': name, 'color': '#CFE8D4', 'icon': 'house'}
        if name in current:
            space['activeTab'] = current[name]
        own = [folder for space_name, folder in made.values() if space_name == name]
        if own:
            space['folders'] = own
        session_spaces.append(space)
    session = {'activeSpace': ids[active_space or spaces[0]], 'closed': [], 'archive': [],
               'spaces': session_spaces, 'tabs': records}
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(session))
    return session



# The password the test's login service takes as the user's own (see Desktop._login_service).
LOGIN_PASSWORD = 'vimek-login-password'


def keyring_locked(desk):
    """The Locked property of the keyring's default collection (the login keyring), read
    over the desktop's bus as any other program would see it."""
    from gi.repository import Gio, GLib
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(desk.bus, flags, None, None)
    try:
        path = bus.call_sync('org.freedesktop.secrets', '/org/freedesktop/secrets', 'org.freedesktop.Secret.Service',
                             'ReadAlias', GLib.Variant('(s)', ('default',)), GLib.VariantType('(o)'),
                             Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
        if path == '/':
            raise AssertionError('the keyring has no default collection')
        reply = bus.call_sync('org.freedesktop.secrets', path, 'org.freedesktop.DBus.Properties', 'Get',
                              GLib.Variant('(ss)', ('org.freedesktop.Secret.Collection', 'Locked')),
                              GLib.VariantType('(v)'), Gio.DBusCallFlags.NONE, 10000, None)
        return reply.unpack()[0]
    finally:
        bus.close_sync(None)


def answer_owner_check(app, key, text=None, reason=None):
    """Answers the browser's own owner-check dialog with real keys: `text` typed into its
    password field, then `key` (Return confirms, Escape cancels)."""
    field = app.wait_for('password text', 'Login password')
    if reason is not None:
        app.wait_for('dialog', 'Vimek wants to ' + reason)
    app.click(field)
    if text:
        app.type(text)
    app.press(key)


class OneDesktop(unittest.TestCase):
    """Test cases sharing one desktop per test process (the accessibility bus is the
    process's); each launch runs the program on a profile of its own, named after the test
    unless named. A class that sets `pages` shares one PageServer of them as `cls.server`."""

    pages = None

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(cls.pages).__enter__() if cls.pages is not None else None
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        if cls.server is not None:
            cls.server.__exit__(None, None, None)

    def launch(self, args, settings=None, profile=None):
        if settings is not None:
            self.desk.write_settings(settings)
        self.profile = self.desk.scratch / 'data' / (profile or self.id().rsplit('.', 1)[-1])
        app = self.desk.launch(args, extra_env={'VIMEK_PROFILE': self.profile.name})
        self.addCleanup(app.kill)
        return app


def e2e_main():
    """Runs the module's tests; exits non-zero on a failure, as ctest expects."""
    unittest.main(verbosity=2)
