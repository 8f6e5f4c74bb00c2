#!/usr/bin/env python3
"""Start-up and memory of Vimek against the browsers a Linux user picks instead: Debian's
Chromium and Firefox ESR, measured in turn in the same run, on the same X display, with
the same pages served on 127.0.0.1.

  peers.py [--runs 3] [--pages 20] [--settle 8] [--json FILE] [--only vimek,chromium,firefox]

Every launch starts on a fresh profile of its own, with the pages on the command line:
  - one page: seconds from exec to the page's load event, and the PSS of the whole process
    tree SETTLE seconds later;
  - PAGES pages: seconds from exec until every page has fired its load event, and the PSS
    of the tree SETTLE seconds after the last.
The peers start without first-run pages: Chromium with --no-first-run and
--password-store=basic (and --no-sandbox only when running as root, where its sandbox
refuses to start), Firefox with a user.js that turns off its welcome, default-browser and
update pages. The engine's floor runs beside them: bench/floor/bare_view.c, one window
with one bare web view a page and nothing else, built here with the system's compiler. Every
browser on the engine pays what it pays (the engine's start, a sandboxed web process a tab).
It starts with the same toolkit settings Vimek chooses for the machine. Prints each
browser's median and Vimek's ratio to the faster (or lighter) of the two peers and to the
floor; with --json, also writes the figures for bench/table.py.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_window import ROOT, VIMEK, Beacon, Desktop, Profile, descendants, process_kinds, pss_kib, stop, uss_kib  # noqa: E402

FLOOR = None
CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
FIREFOX = os.environ.get("FIREFOX", "/usr/bin/firefox-esr")
PEERS = ("chromium", "firefox")
FLOOR_SOURCE = os.path.join(ROOT, "bench", "floor", "bare_view.c")


def build_floor(folder):
    """The bare view program, compiled into `folder`; None when it cannot be built."""
    binary = os.path.join(folder, "bare_view")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "webkitgtk-6.0"], capture_output=True, text=True)
    if flags.returncode != 0:
        return None
    built = subprocess.run(["cc", "-O2", FLOOR_SOURCE, "-o", binary] + flags.stdout.split(), capture_output=True)
    return binary if built.returncode == 0 else None


def floor_env(env):
    """What Vimek sets for itself on this machine: without a graphics device the toolkit and
    the engine skip the CPU rasteriser's GL (see skipGLWithoutGraphicsDevice)."""
    env = dict(env)
    dri = "/dev/dri"
    device = os.path.exists("/dev/nvidia0") or (os.path.isdir(dri) and any(n.startswith("renderD") for n in os.listdir(dri)))
    if not device and "GSK_RENDERER" not in env and "GDK_DEBUG" not in env:
        env.setdefault("GDK_DEBUG", "gl-disable")
        env.setdefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1")
    return env

# The anchor of each measure among the floors, keyed by (measure, one page), and Vimek's
# target: a ratio to the faster (or lighter) peer, or to the floor. A browser on the engine
# cannot come under the floor, and the floor's start is not under half of the faster peer's
# (the floor-to-peer ratios printed beside): each web process is a new sandbox, an exec, the
# engine's libraries linked and the GL driver loaded again, where Chromium forks its renderers
# from a process that holds all of it. So start-up targets what the browser adds to the
# engine's own start; memory, where Vimek can be under half of the peers, targets them.
FLOOR_ANCHOR = {("start", True): "floor", ("start", False): "floor",
                ("pss", True): "floor+spare", ("pss", False): "floor"}
TARGETS = {("start", True): ("floor", 1.2), ("start", False): ("floor", 1.2),
           ("pss", True): ("peer", 0.5), ("pss", False): ("peer", 0.5)}

# Firefox's first run shows a welcome page, asks to become the default browser, opens a
# "what's new" page after updates and may offer to restore the killed session; none of
# that happens on a user's hundredth start, so none of it is measured.
FIREFOX_USER_JS = """\
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("startup.homepage_override_url", "");
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("app.update.auto", false);
user_pref("app.update.checkInstallTime", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
"""


def argv_of(kind, profile, urls):
    if kind == "vimek":
        return [VIMEK] + urls
    if kind == "floor":
        return [FLOOR] + urls
    if kind == "floor+spare":
        # Vimek keeps one blank page in a web process of its own for the next new tab; for
        # memory the floor holds one too.
        return [FLOOR] + urls + ["about:blank"]
    folder = os.path.join(profile.dir, kind)
    os.makedirs(folder)
    if kind == "chromium":
        argv = [CHROMIUM, "--user-data-dir=" + folder, "--no-first-run", "--password-store=basic"]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")
        return argv + urls
    with open(os.path.join(folder, "user.js"), "w") as f:
        f.write(FIREFOX_USER_JS)
    return [FIREFOX, "--no-remote", "--profile", folder] + urls


def one_launch(kind, beacon, desktop, pages, run, settle):
    """(seconds from exec until every page's load event, PSS KiB of the tree `settle`
    seconds later, that PSS per kind of process) of one launch on a fresh profile; None
    when a page never loaded."""
    profile = Profile(desktop.env)
    try:
        tags = ["%s-%d" % (run, i) for i in range(pages)]
        urls = [beacon.url(tag) for tag in tags]
        start = time.monotonic()
        env = floor_env(profile.env) if kind.startswith("floor") else profile.env
        proc = subprocess.Popen(argv_of(kind, profile, urls), env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        last = 0.0
        for tag in tags:
            arrived = beacon.wait(tag, timeout=max(1.0, start + 60 - time.monotonic()))
            if arrived is None:
                stop(proc)
                return None
            last = max(last, arrived)
        time.sleep(settle)
        tree = descendants(proc.pid)
        total = pss_kib(tree)
        kinds = process_kinds(proc.pid)
        kinds["private"] = uss_kib(tree)
        stop(proc)
        return last - start, total, kinds
    finally:
        profile.close()


def spread(values, scale=1.0):
    """"median (lowest-highest)" of `values`, scaled."""
    values = sorted(v * scale for v in values)
    return "%.0f (%.0f-%.0f)" % (statistics.median(values), values[0], values[-1])


def print_spread(launches, samples):
    """Every launch's memory per kind of process, so that a swing between two starts of the
    same browser, or a gap to the floor, shows where it lives: the browser process, the
    network process, the page's web process or the spare one."""
    print("PSS in MiB per kind of process: median (lowest-highest) of the runs")
    for n in launches:
        for kind in launches[n]:
            runs = samples[(kind, n)]
            if not runs:
                continue
            parts = sorted({part for _, _, kinds in runs for part in kinds})
            line = "  %-11s %2d page(s): total %s" % (kind, n, spread([r[1] for r in runs], 1 / 1024))
            for part in parts:
                line += "; %s %s" % (part, spread([r[2].get(part, 0) for r in runs], 1 / 1024))
            print(line)
            print("      each run: " + ", ".join("%.0f" % (r[1] / 1024) for r in runs))
    # PSS shares each library page among every process on the machine that maps it, so one
    # browser's figure moves with whatever else runs. Launches take turns, so the pairs of
    # one round met the same machine: their ratios, and the private memory's, are steadier.
    # Start-up takes the same turns: each round's ratio to the floor, one page and many.
    for n in launches:
        rounds = list(zip(samples.get(("vimek", n), []), samples.get(("floor", n), [])))
        if rounds:
            print("  vimek to floor, start, %d page(s), each round: " % n + ", ".join("%.2f" % (a[0] / b[0]) for a, b in rounds))
    pairs = [(a, b) for a, b in zip(samples.get(("vimek", 1), []), samples.get(("floor+spare", 1), []))]
    if pairs:
        print("  vimek to floor+spare, one page, each round: PSS " + ", ".join("%.2f" % (a[1] / b[1]) for a, b in pairs)
              + "; private " + ", ".join("%.2f" % (a[2]["private"] / b[2]["private"]) for a, b in pairs))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--pages", type=int, default=20)
    parser.add_argument("--settle", type=float, default=8)
    parser.add_argument("--json", help="write the medians here for bench/table.py")
    parser.add_argument("--only", default="vimek,chromium,firefox,floor")
    args = parser.parse_args()
    kinds = [k for k in args.only.split(",") if k]
    for kind, path in (("chromium", CHROMIUM), ("firefox", FIREFOX)):
        if kind in kinds and not shutil.which(path):
            print("%s is not installed (%s); scripts/install-deps.sh installs it" % (kind, path))
            kinds.remove(kind)
    global FLOOR
    scratch = tempfile.mkdtemp(prefix="vimek-floor.")
    FLOOR = build_floor(scratch) if "floor" in kinds else None
    if "floor" in kinds and not FLOOR:
        print("the engine's floor (%s) could not be built" % FLOOR_SOURCE)
        kinds.remove("floor")

    desktop, beacon = Desktop(), Beacon()
    try:
        # Warm-up: every browser's files into the page cache once.
        for kind in kinds:
            one_launch(kind, beacon, desktop, 1, "warm-" + kind, 0)
        # The floor with a spare blank view is measured for one page's memory only.
        launches = {1: kinds + (["floor+spare"] if "floor" in kinds else [])}
        if args.pages > 1:
            launches[args.pages] = kinds
        samples = {(kind, n): [] for n in launches for kind in launches[n]}
        for i in range(args.runs):
            for n in launches:
                for kind in launches[n]:
                    r = one_launch(kind, beacon, desktop, n, "%s-%d-%d" % (kind, n, i), args.settle)
                    if r is None:
                        print("run %d: %s never loaded all of its %d page(s)" % (i, kind, n))
                    else:
                        samples[(kind, n)].append(r)
        load = os.getloadavg()
        print("fresh profiles, pages on the command line, median of %d runs, PSS %g s after the last load; "
              "%d cores, load average %.1f" % (args.runs, args.settle, os.cpu_count(), load[0]))
        result = {"runs": args.runs, "pages": args.pages, "settle": args.settle, "load": load[0], "figures": {}}
        for n in launches:
            for measure, index, unit, scale in (("start", 0, "s", 1.0), ("pss", 1, "MiB", 1 / 1024)):
                medians = {}
                for kind in launches[n]:
                    values = [s[index] for s in samples[(kind, n)]]
                    if values and (kind != "floor+spare" or measure == "pss"):
                        medians[kind] = statistics.median(values) * scale
                peers = {k: v for k, v in medians.items() if k in PEERS}
                line = "  %-5s %2d page(s): " % (measure, n) + "  ".join(
                    "%s %.3f %s" % (k, v, unit) for k, v in medians.items())
                floor = FLOOR_ANCHOR[(measure, n == 1)]
                on, target = TARGETS[(measure, n == 1)]
                if peers:
                    anchor = min(peers, key=peers.get)
                    if "vimek" in medians:
                        line += "\n      vimek to %s %.2f%s" % (anchor, medians["vimek"] / peers[anchor],
                                                            " (target <= %.2f)" % target if on == "peer" else "")
                    if floor in medians:
                        line += "; the floor (%s) to %s %.2f" % (floor, anchor, medians[floor] / peers[anchor])
                if "vimek" in medians and floor in medians:
                    line += "; vimek to the floor %.2f%s" % (medians["vimek"] / medians[floor],
                                                            " (target <= %.2f)" % target if on == "floor" else "")
                print(line)
                result["figures"]["%s-%d" % (measure, n)] = medians
        print_spread(launches, samples)
        if args.json:
            with open(args.json, "w") as f:
                json.dump(result, f)
        return 0
    finally:
        desktop.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
