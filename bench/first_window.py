#!/usr/bin/env python3
"""Start-up and memory of the browser's first window, measured against WebKitGTK's own
MiniBrowser on the same machine in the same run.

  first_window.py startup [--runs N] [--tabs 50] [--fresh]
      Cold start (process start to the first finished load of a loopback page) of Vimek
      with a restored session of TABS tabs and of MiniBrowser on the same page, the two in
      turn; prints each one's median and the ratio of the medians and of each pair. With
      --fresh every Vimek run starts on a fresh profile whose content-blocking store is
      empty, as on the first launch of all: no compiled list is copied in beforehand.

  first_window.py memory [--tabs 200]
      PSS (summed over the browser and its web processes, from /proc/PID/smaps_rollup) of
      a restored session of TABS tabs in which only the selected tab is awake, against a
      one-tab session; prints both and their ratio.

  first_window.py memory --breakdown [--runs 3] [--settle 12]
      PSS of one loopback page in Vimek and in MiniBrowser, in turn, each left to settle
      for SETTLE seconds after the page's onload; prints the median PSS of each kind of
      process (browser, page, spare page, network, the sandbox's helpers) for both, the
      ratio of each kind, and the ratio of the totals against the target of 0.8.

  first_window.py bookmarks [--runs N]
      Cold start to the first finished load of Vimek with the bookmarks bar shown, on a
      profile of 10,000 bookmarks (100 on the bar, 50 folders of 100, one folder of 5,000)
      against the same start on a profile without bookmarks, the two in turn; prints each
      one's median and their ratio against the target of 1.2.

  first_window.py once vimek|minibrowser [--tabs 50] [--filters DIR]
      One cold start (for timing the whole process from outside, e.g. with /usr/bin/time);
      prints the seconds to the first finished load. With FIRST_WINDOW_USE_CALLER_DISPLAY
      set it uses the caller's display and session bus; DIR keeps the compiled
      content-blocking list from one run to the next, as a user's profile does.

Everything runs on a private X display and D-Bus session bus (Xvfb, dbus-daemon) with the
profile in a temporary folder; pages come from a server on 127.0.0.1.
"""

import argparse
import http.server
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VIMEK = os.environ.get("VIMEK_BINARY", os.path.join(ROOT, "build", "src", "vimek"))
MINIBROWSER = os.environ.get("MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser")
SECONDS_2001 = 978307200  # the Unix time of 2001-01-01, where session dates count from

PAGE = b"""<!doctype html><title>First load</title>
<body style="font:16px sans-serif;margin:40px"><h1>First load</h1><p>A page on the loopback address.</p>
<script>addEventListener('load', () => fetch('/loaded?' + location.search.slice(1)));</script>"""


def send_page(handler, body):
    """Answers a request with `body` as an HTML page no cache keeps."""
    handler.send_response(200)
    handler.send_header("Content-Type", "text/html; charset=utf-8")
    handler.send_header("Content-Length", str(len(body)))
    handler.send_header("Cache-Control", "no-store")
    handler.end_headers()
    handler.wfile.write(body)

class Beacon:
    """A loopback HTTP server that serves the page and notes when its onload reports in."""

    def __init__(self):
        self.arrived = {}
        self.cond = threading.Condition()
        beacon = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                if self.path.startswith("/loaded"):
                    with beacon.cond:
                        beacon.arrived[self.path.partition("?")[2]] = time.monotonic()
                        beacon.cond.notify_all()
                    body = b"ok"
                else:
                    body = PAGE
                send_page(self, body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, run):
        return "http://127.0.0.1:%d/page?%s" % (self.port, run)

    def wait(self, run, timeout=30):
        deadline = time.monotonic() + timeout
        with self.cond:
            while run not in self.arrived:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(left)
            return self.arrived[run]


class Desktop:
    """A private X display and session bus, so that the single-instance browser and its
    windows meet nothing else."""

    def __init__(self):
        self.procs = []
        self.env = dict(os.environ)
        if os.environ.get("FIRST_WINDOW_USE_CALLER_DISPLAY"):
            return
        for n in range(120, 200):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                break
        xvfb = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % n):
                break
            time.sleep(0.05)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.procs.append(bus)
        self.env["DISPLAY"] = ":%d" % n
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.env.pop("WAYLAND_DISPLAY", None)

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
            p.wait()


class Profile:
    """A home, XDG folders and a Vimek profile in a temporary folder."""

    def __init__(self, env):
        self.dir = tempfile.mkdtemp(prefix="vimek-bench.")
        self.env = dict(env)
        for name in ("home", "config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.dir, name), mode=0o700)
        self.env.update(HOME=os.path.join(self.dir, "home"), XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                        XDG_DATA_HOME=os.path.join(self.dir, "data"), XDG_CACHE_HOME=os.path.join(self.dir, "cache"),
                        XDG_RUNTIME_DIR=os.path.join(self.dir, "runtime"), VIMEK_PROFILE="Bench")
        self.profile = os.path.join(self.dir, "data", "Bench")
        os.makedirs(self.profile)
        config = os.path.join(self.dir, "config", "vimek")
        os.makedirs(config)
        with open(os.path.join(config, "settings.json"), "w") as f:
            json.dump({"welcomed": True}, f)

    def write_session(self, tabs, selected_url):
        space = str(uuid.uuid4()).upper()
        now = time.time() - SECONDS_2001
        records = []
        for i in range(tabs):
            records.append({"id": str(uuid.uuid4()).upper(), "space": space,
                            "url": selected_url if i == tabs - 1 else "http://127.0.0.1:9/tab-%d" % i,
                            "title": "Tab %d" % i, "pinned": False, "lastActive": now - (tabs - i)})
        session = {"spaces": [{"id": space, "name": "Home", "color": "#D8E4F4", "icon": "house",
                               "activeTab": records[-1]["id"]}],
                   "tabs": records, "activeSpace": space, "closed": [], "archive": []}
        with open(os.path.join(self.profile, "session.json"), "w") as f:
            json.dump(session, f)

    def write_bookmarks(self, tree):
        """The bar shown, and `tree` as the profile's bookmarks."""
        with open(os.path.join(self.dir, "config", "vimek", "settings.json"), "w") as f:
            json.dump({"welcomed": True, "showBookmarksBar": True}, f)
        with open(os.path.join(self.profile, "bookmarks.json"), "w") as f:
            json.dump(tree, f)

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def user_bookmarks():
    """10,000 bookmarks as a long-time user keeps them."""
    def link(n):
        return {"id": str(uuid.uuid4()).upper(), "title": "Saved article %d" % n,
                "url": "https://site-%d.example/articles/" % n}

    def folder(title, children):
        return {"id": str(uuid.uuid4()).upper(), "title": title, "children": children}
    tree = [link(n) for n in range(100)]
    tree += [folder("Folder %d" % f, [link(1000 + f * 100 + n) for n in range(100)]) for f in range(50)]
    tree.append(folder("Everything else", [link(10000 + n) for n in range(5000)]))
    return tree


def descendants(pid):
    """The process and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rpartition(")")[2].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def rollup_kib(pids, fields):
    """The sum of `fields` of /proc/PID/smaps_rollup over `pids`, in KiB."""
    total = 0
    for p in pids:
        try:
            with open("/proc/%d/smaps_rollup" % p) as f:
                for line in f:
                    name = line.split(":", 1)[0]
                    if name in fields:
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def pss_kib(pids):
    return rollup_kib(pids, ("Pss",))


def uss_kib(pids):
    """Memory that only these processes hold. Unlike PSS it does not depend on how many
    other processes on the machine map the same libraries at the moment of the reading."""
    return rollup_kib(pids, ("Private_Clean", "Private_Dirty"))


def stop(proc):
    # The whole group: the browser and the engine's helper processes.
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def launch(kind, url, env):
    argv = [VIMEK] if kind == "vimek" else [MINIBROWSER, url]
    return subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)


def first_load(kind, beacon, desktop, tabs, run, keep=None, bookmarks=None):
    """Seconds from process start to the page's onload; None when it never came."""
    profile = Profile(desktop.env)
    try:
        url = beacon.url(run)
        profile.write_session(tabs, url)
        if bookmarks is not None:
            profile.write_bookmarks(bookmarks)
        if kind == "vimek" and keep is not None:
            # The content-blocking list compiled once is reused by later launches, as on a
            # user's machine; only the first launch of all compiles it.
            shutil.copytree(keep, os.path.join(profile.profile, "ContentFilters"), dirs_exist_ok=True)
        start = time.monotonic()
        proc = launch(kind, url, profile.env)
        arrived = beacon.wait(run)
        result = None if arrived is None else arrived - start
        if kind == "vimek" and keep is not None and not os.listdir(keep):
            filters = os.path.join(profile.profile, "ContentFilters")
            time.sleep(0.5)
            if os.path.isdir(filters):
                shutil.copytree(filters, keep, dirs_exist_ok=True)
        stop(proc)
        return result
    finally:
        profile.close()


def startup(args):
    desktop, beacon = Desktop(), Beacon()
    keep = None if args.fresh else tempfile.mkdtemp(prefix="vimek-bench-filters.")
    try:
        # Warm-up: fills the file cache for both and, unless every run is fresh, compiles
        # the content-blocking list once for the later runs.
        first_load("vimek", beacon, desktop, args.tabs, "warm-v", keep)
        first_load("minibrowser", beacon, desktop, args.tabs, "warm-m")
        vimek, mini, pairs = [], [], []
        for i in range(args.runs):
            v = first_load("vimek", beacon, desktop, args.tabs, "v%d" % i, keep)
            m = first_load("minibrowser", beacon, desktop, args.tabs, "m%d" % i)
            if v is None or m is None:
                print("run %d: no finished load (vimek %s, MiniBrowser %s)" % (i, v, m))
                continue
            vimek.append(v)
            mini.append(m)
            pairs.append(v / m)
        if not pairs:
            return 1
        print("cold start to the first finished load, %d runs, restored session of %d tabs%s"
              % (len(pairs), args.tabs, ", fresh profile without a compiled list" if args.fresh else ""))
        print("  vimek        median %.3f s  (min %.3f, max %.3f)" % (statistics.median(vimek), min(vimek), max(vimek)))
        print("  MiniBrowser  median %.3f s  (min %.3f, max %.3f)" % (statistics.median(mini), min(mini), max(mini)))
        print("  ratio of medians %.3f; pairwise median %.3f (min %.3f, max %.3f); target <= 1.2"
              % (statistics.median(vimek) / statistics.median(mini), statistics.median(pairs), min(pairs), max(pairs)))
        return 0
    finally:
        if keep:
            shutil.rmtree(keep, ignore_errors=True)
        desktop.close()


def bookmarks_startup(args):
    desktop, beacon = Desktop(), Beacon()
    keep = tempfile.mkdtemp(prefix="vimek-bench-filters.")
    tree = user_bookmarks()
    try:
        first_load("vimek", beacon, desktop, 1, "warm-b", keep, bookmarks=[])
        full, empty = [], []
        for i in range(args.runs):
            f = first_load("vimek", beacon, desktop, 1, "b%d" % i, keep, bookmarks=tree)
            e = first_load("vimek", beacon, desktop, 1, "e%d" % i, keep, bookmarks=[])
            if f is None or e is None:
                print("run %d: no finished load (10,000 bookmarks %s, none %s)" % (i, f, e))
                continue
            full.append(f)
            empty.append(e)
        if not full:
            return 1
        print("cold start to the first finished load with the bookmarks bar shown, %d runs" % len(full))
        print("  10,000 bookmarks  median %.3f s  (min %.3f, max %.3f)" % (statistics.median(full), min(full), max(full)))
        print("  no bookmarks      median %.3f s  (min %.3f, max %.3f)" % (statistics.median(empty), min(empty), max(empty)))
        print("  ratio of medians %.3f; target <= 1.2" % (statistics.median(full) / statistics.median(empty)))
        return 0
    finally:
        shutil.rmtree(keep, ignore_errors=True)
        desktop.close()


def settled_pss(beacon, desktop, tabs, run, keep):
    profile = Profile(desktop.env)
    try:
        url = beacon.url(run)
        profile.write_session(tabs, url)
        if keep:
            shutil.copytree(keep, os.path.join(profile.profile, "ContentFilters"), dirs_exist_ok=True)
        proc = launch("vimek", url, profile.env)
        if beacon.wait(run) is None:
            stop(proc)
            return None
        # Let the spare page, the rule list and the first paint settle.
        time.sleep(4)
        pids = descendants(proc.pid)
        total = pss_kib(pids)
        filters = os.path.join(profile.profile, "ContentFilters")
        if keep and not os.listdir(keep) and os.path.isdir(filters):
            shutil.copytree(filters, keep, dirs_exist_ok=True)
        stop(proc)
        return total, len(pids)
    finally:
        profile.close()


def processes_by_kind(pid):
    """(kind, pid) of each process below the browser `pid`: the browser itself, the network
    process, the web processes in the order they started (the first is the page, the next
    the spare page that Vimek keeps for the next new tab, any more are "other web"), and the
    sandbox's helpers (bwrap, xdg-dbus-proxy)."""
    found = []
    web = []
    for p in descendants(pid):
        try:
            with open("/proc/%d/comm" % p) as f:
                comm = f.read().strip()
            with open("/proc/%d/stat" % p) as f:
                started = int(f.read().rpartition(")")[2].split()[19])
        except OSError:
            continue
        if p == pid:
            found.append(("browser", p))
        elif comm.startswith("WebKitNetwork"):
            found.append(("network", p))
        elif comm.startswith("WebKitWebProc"):
            web.append((started, p))
        else:
            found.append(("sandbox", p))
    for i, (_, p) in enumerate(sorted(web)):
        found.append((("page", "spare")[i] if i < 2 else "other web", p))
    return found


def process_kinds(pid):
    """PSS in KiB per kind of process below the browser `pid` (see processes_by_kind)."""
    kinds = {}
    for kind, p in processes_by_kind(pid):
        kinds[kind] = kinds.get(kind, 0) + pss_kib([p])
    return kinds


def settled_kinds(kind, beacon, desktop, run, settle):
    """One page in a fresh profile of `kind` ("vimek" or "minibrowser"), PSS per process
    kind once it has settled; None when the page never finished."""
    profile = Profile(desktop.env)
    try:
        url = beacon.url(run)
        profile.write_session(1, url)
        proc = launch(kind, url, profile.env)
        if beacon.wait(run) is None:
            stop(proc)
            return None
        time.sleep(settle)
        kinds = process_kinds(proc.pid)
        stop(proc)
        return kinds
    finally:
        profile.close()


BREAKDOWN_KINDS = ("browser", "page", "spare", "network", "sandbox", "other web")


def memory_breakdown(args):
    desktop, beacon = Desktop(), Beacon()
    try:
        samples = {"vimek": [], "minibrowser": []}
        for i in range(args.runs):
            for kind in samples:
                r = settled_kinds(kind, beacon, desktop, "kinds-%s-%d" % (kind, i), args.settle)
                if r is None:
                    print("run %d: %s never finished its page" % (i, kind))
                    continue
                samples[kind].append(r)
        if not samples["vimek"] or not samples["minibrowser"]:
            return 1

        def median(kind, name):
            return statistics.median(s.get(name, 0) for s in samples[kind]) / 1024

        def total(kind):
            return statistics.median(sum(s.values()) for s in samples[kind]) / 1024

        print("PSS of one loopback page, settled %g s after its onload, median of %d runs; %d cores"
              % (args.settle, len(samples["vimek"]), os.cpu_count()))
        print("  %-10s %10s %12s %7s" % ("process", "vimek MiB", "MiniBrowser", "ratio"))
        for name in BREAKDOWN_KINDS:
            v, m = median("vimek", name), median("minibrowser", name)
            if v == 0 and m == 0:
                continue
            print("  %-10s %10.1f %12.1f %7s" % (name, v, m, "%.2f" % (v / m) if m else "-"))
        v, m = total("vimek"), total("minibrowser")
        print("  %-10s %10.1f %12.1f %7.2f  target <= 0.8" % ("total", v, m, v / m))
        return 0
    finally:
        desktop.close()


def memory(args):
    if args.breakdown:
        return memory_breakdown(args)
    desktop, beacon = Desktop(), Beacon()
    keep = tempfile.mkdtemp(prefix="vimek-bench-filters.")
    try:
        settled_pss(beacon, desktop, 1, "warm", keep)
        results = {}
        for tabs in (1, args.tabs):
            samples = []
            for i in range(args.runs):
                r = settled_pss(beacon, desktop, tabs, "pss-%d-%d" % (tabs, i), keep)
                if r:
                    samples.append(r)
            if not samples:
                print("no finished load with %d tabs" % tabs)
                return 1
            results[tabs] = (statistics.median(s[0] for s in samples), samples[0][1])
        one, many = results[1], results[args.tabs]
        print("PSS of the browser and its web processes, selected tab awake, median of %d runs" % args.runs)
        print("  1 tab      %8.1f MiB in %d processes" % (one[0] / 1024, one[1]))
        print("  %d tabs  %8.1f MiB in %d processes" % (args.tabs, many[0] / 1024, many[1]))
        print("  ratio %.3f; target <= 1.1" % (many[0] / one[0]))
        return 0
    finally:
        shutil.rmtree(keep, ignore_errors=True)
        desktop.close()


def once(args):
    desktop, beacon = Desktop(), Beacon()
    try:
        keep = None
        if args.browser == "vimek" and args.filters:
            os.makedirs(args.filters, exist_ok=True)
            keep = args.filters
        t = first_load(args.browser, beacon, desktop, args.tabs, "once", keep)
        print("%s %s" % (args.browser, "no finished load" if t is None else "%.3f s" % t))
        return 0 if t is not None else 1
    finally:
        desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    s = sub.add_parser("startup")
    s.add_argument("--runs", type=int, default=7)
    s.add_argument("--tabs", type=int, default=50)
    s.add_argument("--fresh", action="store_true", help="every Vimek run on a fresh profile with no compiled list")
    m = sub.add_parser("memory")
    m.add_argument("--runs", type=int, default=3)
    m.add_argument("--tabs", type=int, default=200)
    m.add_argument("--breakdown", action="store_true", help="one page, PSS per process kind against MiniBrowser")
    m.add_argument("--settle", type=float, default=12, help="seconds after onload before measuring (--breakdown)")
    b = sub.add_parser("bookmarks")
    b.add_argument("--runs", type=int, default=5)
    o = sub.add_parser("once")
    o.add_argument("browser", choices=["vimek", "minibrowser"])
    o.add_argument("--tabs", type=int, default=50)
    o.add_argument("--filters", help="a folder that keeps the compiled content-blocking list between runs")
    args = parser.parse_args()
    return {"startup": startup, "memory": memory, "once": once, "bookmarks": bookmarks_startup}[args.what](args)


if __name__ == "__main__":
    sys.exit(main())
