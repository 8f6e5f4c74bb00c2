#!/usr/bin/env python3
"""Where one page's memory lives, mapping by mapping: Vimek against the engine's floor with
its spare view (the bare view bench/peers.py builds), each started in turn on a fresh
profile with one page from 127.0.0.1, and measured SETTLE seconds after the page's load.

  pss_mappings.py [--runs 3] [--settle 8] [--top 25]

For each kind of process (the browser, the page's web process, the spare one, the network
process) it prints the PSS of every mapping, grouped by the file mapped (a library, the
program, a font) or by its kind ([heap], [anon], shared memory), as the median over the
runs, with the part of it that is private and dirty. The rows are sorted by how much more
Vimek holds there than the floor, so the gap reads from the top.

A library's code is mapped from the page cache: its PSS is divided among every process on
the machine that maps the same pages, and is not written memory (Private_Dirty stays
small). A browser that is the only one on the machine to use a library is charged all of
its code pages; the same start beside another program that maps it is charged half.
"""

import argparse
import collections
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402
from first_window import Beacon, Desktop, Profile, processes_by_kind, stop  # noqa: E402

KINDS = ("browser", "page", "spare", "network")


def mapping_name(path):
    if not path:
        return "[anon]"
    if path.startswith("/memfd:") or path.startswith("/SYSV"):
        return "[shared memory]"
    if path.startswith("/"):
        return os.path.basename(path.split(" (deleted)")[0])
    return path


def mappings(pid):
    """{name: (PSS KiB, Private_Dirty KiB)} of one process."""
    found = collections.defaultdict(lambda: [0, 0])
    name = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            if not fields[0].endswith(":"):
                # A mapping's first line: range, rights, offset, device, inode, path.
                name = mapping_name(" ".join(fields[5:]))
            elif fields[0] == "Pss:":
                found[name][0] += int(fields[1])
            elif fields[0] == "Private_Dirty:":
                found[name][1] += int(fields[1])
    return found


def one_launch(kind, beacon, desktop, run, settle):
    profile = Profile(desktop.env)
    try:
        url = beacon.url(run)
        env = peers.floor_env(profile.env) if kind.startswith("floor") else profile.env
        proc = subprocess.Popen(peers.argv_of(kind, profile, [url]), env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        if beacon.wait(run, timeout=60) is None:
            stop(proc)
            return None
        time.sleep(settle)
        found = {}
        for name, pid in processes_by_kind(proc.pid):
            if name not in KINDS:
                continue
            try:
                found[name] = mappings(pid)
            except OSError:
                pass
        stop(proc)
        return found
    finally:
        profile.close()


def median_of(runs, kind, name, field):
    return statistics.median(r.get(kind, {}).get(name, (0, 0))[field] for r in runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=8)
    parser.add_argument("--top", type=int, default=25)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="vimek-floor.")
    peers.FLOOR = peers.build_floor(scratch)
    if not peers.FLOOR:
        print("the bare view could not be built (needs cc and webkitgtk-6.0's headers)")
        return 1
    desktop, beacon = Desktop(), Beacon()
    samples = {"vimek": [], "floor+spare": []}
    try:
        for i in range(args.runs):
            for kind in samples:
                found = one_launch(kind, beacon, desktop, "%s-%d" % (kind, i), args.settle)
                if found is None:
                    print("run %d: %s never finished its page" % (i, kind))
                else:
                    samples[kind].append(found)
    finally:
        desktop.close()
    if not samples["vimek"] or not samples["floor+spare"]:
        return 1
    vimek, floor = samples["vimek"], samples["floor+spare"]
    print("PSS in KiB by mapping, median of %d runs, %g s after the page's load; 'dirty' is the private, "
          "written part" % (min(len(vimek), len(floor)), args.settle))
    for kind in KINDS:
        names = {n for r in vimek + floor for n in r.get(kind, {})}
        rows = []
        for name in names:
            v, f = median_of(vimek, kind, name, 0), median_of(floor, kind, name, 0)
            rows.append((v - f, name, v, f, median_of(vimek, kind, name, 1), median_of(floor, kind, name, 1)))
        rows.sort(reverse=True)
        total_v = statistics.median(sum(p for p, _ in r.get(kind, {}).values()) for r in vimek)
        total_f = statistics.median(sum(p for p, _ in r.get(kind, {}).values()) for r in floor)
        print("\n%s: vimek %.0f KiB, floor %.0f KiB (%+.0f)" % (kind, total_v, total_f, total_v - total_f))
        print("  %8s  %-36s %8s %8s %10s %10s" % ("gap", "mapping", "vimek", "floor", "vimek dirty", "floor dirty"))
        shown = rows[:args.top] + [r for r in rows[args.top:] if r[0] <= -256]
        for gap, name, v, f, vd, fd in shown:
            print("  %+8.0f  %-36s %8.0f %8.0f %10.0f %10.0f" % (gap, name[:36], v, f, vd, fd))
    return 0


if __name__ == "__main__":
    sys.exit(main())
