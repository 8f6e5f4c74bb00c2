#!/usr/bin/env python3
"""Where a start's time goes, seen from outside: the moments of one start on a fresh
profile, from exec to the page's load event, for Vimek, the engine's bare view (the floor
bench/peers.py builds) or Chromium.

  start_timeline.py [--runs 5] [--only vimek,floor,chromium] [--perf DIR]

Marks, each the median over the runs of seconds after exec:
  bus name     the browser owns its name on the session bus (the single-instance check
               is over; Vimek only)
  window       the first top-level window is mapped on the X display
  web process  the first web (renderer) process exists
  network process  the network process exists
  request      the loopback server has the page's request
  paint        the page's first contentful paint (the page's own paint timing)
  load         the page's load event (its report reaches the server)
  main CPU     seconds the browser's main thread spent on a processor by the load event
               (not a moment: the toolkit, the views and the engine's UI side all run
               there, so a start that keeps it busy loads its page later)
  web CPU      seconds every thread of the page's web process spent on a processor by then
With --perf, one more start of each kind runs under linux-perf (a CPU-clock sample of every
process of the tree, with call chains) into DIR/KIND.data, for `perf report -i`.
Everything runs on a private X display and session bus; the page comes from 127.0.0.1.
"""

import argparse
import http.server
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from urllib.parse import parse_qs, urlparse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402
from first_window import Desktop, Profile, descendants, send_page, stop  # noqa: E402

PAGE = b"""<!doctype html><title>First load</title>
<body style="font:16px sans-serif;margin:40px"><h1>First load</h1><p>A page on the loopback address.</p>
<script>
const tag = location.search.slice(1);
addEventListener('load', () => fetch('/loaded?tag=' + tag));
// The first contentful paint where the engine times it, else the first frame after the text.
const painted = t => fetch('/painted?tag=' + tag + '&at=' + (performance.timeOrigin + t));
try {
  new PerformanceObserver(list => painted(list.getEntries()[0].startTime))
    .observe({type: 'paint', buffered: true});
} catch (e) {
  requestAnimationFrame(() => requestAnimationFrame(() => painted(performance.now())));
}
</script>"""

MARKS = ("bus name", "window", "web process", "network process", "request", "paint", "load", "main CPU", "web CPU")
RENDERERS = ("WebKitWebProces", "chromium")


class Server:
    def __init__(self):
        self.seen = {}
        self.cond = threading.Condition()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                now = time.monotonic()
                url = urlparse(self.path)
                q = {k: v[0] for k, v in parse_qs(url.query).items()}
                if url.path == "/loaded":
                    with server.cond:
                        server.seen[q["tag"]] = now
                        server.cond.notify_all()
                    body = b"ok"
                elif url.path == "/painted":
                    # The page's clock is the wall clock: carried over to ours.
                    with server.cond:
                        server.seen["paint-" + q["tag"]] = float(q["at"]) / 1000 - (time.time() - now)
                    body = b"ok"
                else:
                    with server.cond:
                        server.seen.setdefault("request-" + url.query, now)
                    body = PAGE
                send_page(self, body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, tag):
        return "http://127.0.0.1:%d/page?%s" % (self.port, tag)

    def wait(self, tag, timeout):
        deadline = time.monotonic() + timeout
        with self.cond:
            while tag not in self.seen:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(left)
            return self.seen[tag]


class Watch:
    """Notes when the first mapped window, the bus name and the first renderer appear."""

    def __init__(self, env, bus_name):
        self.env = env
        self.marks = {}
        self.stopping = False
        self.pid = None
        self.procs = []
        self.threads = []
        xev = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.procs.append(xev)
        self.follow(xev, "window", lambda line: line.startswith("MapNotify"))
        if bus_name:
            rule = "type='signal',member='NameOwnerChanged',arg0='%s'" % bus_name
            monitor = subprocess.Popen(["dbus-monitor", "--session", rule], env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True, bufsize=1)
            self.procs.append(monitor)
            self.follow(monitor, "bus name", lambda line: "NameOwnerChanged" in line)
        time.sleep(0.3)

    def follow(self, proc, mark, match):
        def run():
            for line in proc.stdout:
                if self.pid is not None and mark not in self.marks and match(line):
                    self.marks[mark] = time.monotonic()
        t = threading.Thread(target=run, daemon=True)
        t.start()
        self.threads.append(t)

    def poll_renderer(self):
        def run():
            while not self.stopping and not all(m in self.marks for m in ("web process", "network process")):
                for p in descendants(self.pid)[1:]:
                    try:
                        with open("/proc/%d/comm" % p) as f:
                            comm = f.read().strip()
                        with open("/proc/%d/cmdline" % p, "rb") as f:
                            cmdline = f.read()
                    except OSError:
                        continue
                    if comm.startswith("WebKitWebProces") or b"--type=renderer" in cmdline:
                        self.marks.setdefault("web process", time.monotonic())
                    elif comm.startswith("WebKitNetworkPr") or b"--utility-sub-type=network" in cmdline:
                        self.marks.setdefault("network process", time.monotonic())
                time.sleep(0.005)
        t = threading.Thread(target=run, daemon=True)
        t.start()
        self.threads.append(t)

    def close(self):
        self.stopping = True
        for p in self.procs:
            p.terminate()
            p.wait()


def thread_cpu(pid, tid):
    """Seconds thread `tid` of `pid` has run on a processor (the scheduler's own count, in
    nanoseconds), or None."""
    try:
        with open("/proc/%d/task/%d/schedstat" % (pid, tid)) as f:
            return int(f.read().split()[0]) / 1e9
    except (OSError, ValueError, IndexError):
        return None


def main_thread_cpu(pid):
    return None if pid is None else thread_cpu(pid, pid)


def web_process_cpu(pid):
    """Seconds every thread of the first web process under `pid` has run, or None."""
    for p in descendants(pid)[1:]:
        try:
            with open("/proc/%d/comm" % p) as f:
                if not f.read().startswith("WebKitWebProces"):
                    continue
            threads = [int(t) for t in os.listdir("/proc/%d/task" % p)]
        except OSError:
            continue
        return sum(filter(None, (thread_cpu(p, t) for t in threads)))
    return None


def one_start(kind, server, desktop, tag, perf=None):
    profile = Profile(desktop.env)
    watch = Watch(profile.env, "org.vimek.Browser" if kind == "vimek" else None)
    try:
        env = peers.floor_env(profile.env) if kind == "floor" else profile.env
        argv = peers.argv_of(kind, profile, [server.url(tag)])
        if perf:
            argv = ["perf", "record", "-q", "-e", "cpu-clock", "-F", "1999", "-g", "-o", perf, "--"] + argv
        start = time.monotonic()
        watch.pid = -1
        proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        watch.pid = proc.pid
        watch.poll_renderer()
        seen = server.wait(tag, 60)
        main_cpu = main_thread_cpu(proc.pid if not perf else None)
        web_cpu = web_process_cpu(proc.pid) if not perf else None
        time.sleep(0.2)
        if perf:
            # perf writes its file when interrupted, after the browser it started has gone.
            for p in descendants(proc.pid)[1:]:
                try:
                    os.kill(p, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            proc.wait(timeout=30)
        stop(proc)
        if not seen:
            return None
        marks = {k: v - start for k, v in watch.marks.items()}
        marks["request"] = server.seen.get("request-" + tag, start) - start
        marks["load"] = seen - start
        if main_cpu is not None:
            marks["main CPU"] = main_cpu
        if web_cpu is not None:
            marks["web CPU"] = web_cpu
        if "paint-" + tag in server.seen:
            marks["paint"] = server.seen["paint-" + tag] - start
        return marks
    finally:
        watch.close()
        profile.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="vimek,floor,chromium")
    parser.add_argument("--perf", help="a folder for one profiled start of each kind")
    args = parser.parse_args()
    kinds = [k for k in args.only.split(",") if k]
    scratch = tempfile.mkdtemp(prefix="vimek-floor.")
    if "floor" in kinds:
        peers.FLOOR = peers.build_floor(scratch)
        if not peers.FLOOR:
            kinds.remove("floor")
    desktop, server = Desktop(), Server()
    try:
        for kind in kinds:
            one_start(kind, server, desktop, "warm-" + kind)
        samples = {k: [] for k in kinds}
        for i in range(args.runs):
            for kind in kinds:
                r = one_start(kind, server, desktop, "%s-%d" % (kind, i))
                if r:
                    samples[kind].append(r)
        if args.perf:
            os.makedirs(args.perf, exist_ok=True)
            for kind in kinds:
                one_start(kind, server, desktop, "perf-" + kind, os.path.join(args.perf, kind + ".data"))
        print("moments of a fresh start, seconds after exec, median of %d runs; load average %.1f"
              % (args.runs, os.getloadavg()[0]))
        print("  %-16s" % "mark" + "".join("%10s" % k for k in kinds))
        for mark in MARKS:
            row = "  %-16s" % mark
            for kind in kinds:
                values = [s[mark] for s in samples[kind] if mark in s]
                row += "%10.3f" % statistics.median(values) if values else "%10s" % "-"
            print(row)
        return 0
    finally:
        desktop.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
