#!/usr/bin/env python3
"""Prints bench/run.sh's one table from the benchmarks' JSON results and the first-window
benchmark's printed lines.

  table.py RESULTS_DIR

Every Google Benchmark entry that reports an "ours_ms" counter is one row: its label reads
"measure|anchor", and its counters give "anchor_ms" (measured in the same run) and either
"target_ms" or "target_ratio" (a ratio to the anchor). first_window.txt, when present,
gives the rows of cold start and memory against MiniBrowser; peers.json, when present,
the rows of start-up and memory against the faster (or lighter) of Chromium and Firefox ESR.
"""

import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import FLOOR_ANCHOR, TARGETS  # noqa: E402


def fmt_ms(value):
    return "–" if value is None else ("%.3f ms" % value if value < 10 else "%.1f ms" % value)


def bench_rows(folder):
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            rows.append((os.path.basename(path), "no result", "–", "–", "–", "missed"))
            continue
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                rows.append((b.get("name", "?"), "error: " + b.get("error_message", ""), "–", "–", "–", "missed"))
                continue
            if "ours_ms" not in b:
                continue
            measure, _, anchor_name = b.get("label", b["name"]).partition("|")
            ours, anchor = b["ours_ms"], b.get("anchor_ms")
            ratio = ours / anchor if anchor else None
            if "target_ratio" in b:
                target = "≤ %.2f× anchor" % b["target_ratio"]
                met = ratio is not None and ratio <= b["target_ratio"]
            else:
                target = "< " + fmt_ms(b["target_ms"])
                met = ours < b["target_ms"]
            anchor_cell = "–" if anchor is None else "%s (%s)" % (fmt_ms(anchor), anchor_name)
            rows.append((measure, fmt_ms(ours), anchor_cell, "–" if ratio is None else "%.2f×" % ratio, target,
                         "met" if met else "missed"))
    return rows


def first_window_rows(folder):
    path = os.path.join(folder, "first_window.txt")
    try:
        text = open(path).read()
    except OSError:
        return []
    rows = []
    # Each start-up run prints its heading, then the medians of Vimek and of MiniBrowser.
    starts = {}
    for m in re.finditer(r"cold start to the first finished load, [^\n]*?(, fresh profile[^\n]*)?\n"
                         r"\s*vimek\s+median ([\d.]+) s.*\n\s*MiniBrowser\s+median ([\d.]+) s", text):
        starts["fresh" if m.group(1) else "restored"] = (float(m.group(2)), float(m.group(3)))
    for key, measure, target in (("restored", "cold start to first finished load, 50 restored tabs", 0.75),
                                 ("fresh", "cold start to first finished load, fresh profile", 0.9)):
        if key in starts:
            ours, anchor = starts[key]
            rows.append((measure, "%.2f s" % ours, "%.2f s (MiniBrowser)" % anchor, "%.2f×" % (ours / anchor),
                         "≤ %.2f× anchor" % target, "met" if ours / anchor <= target else "missed"))
        else:
            rows.append((measure, "see its output above", "–", "–", "≤ %.2f× anchor" % target, "–"))
    shelf = re.search(r"10,000 bookmarks\s+median ([\d.]+) s.*\n\s*no bookmarks\s+median ([\d.]+) s", text)
    if shelf:
        ours, anchor = float(shelf.group(1)), float(shelf.group(2))
        rows.append(("cold start with 10,000 bookmarks and the bar shown", "%.2f s" % ours,
                     "%.2f s (no bookmarks)" % anchor, "%.2f×" % (ours / anchor), "≤ 1.20× anchor",
                     "met" if ours / anchor <= 1.2 else "missed"))
    page = re.search(r"\n\s*total\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+target", text)
    if page:
        ours, anchor = float(page.group(1)), float(page.group(2))
        rows.append(("PSS of one page (browser, page, spare, network)", "%.0f MiB" % ours,
                     "%.0f MiB (MiniBrowser)" % anchor, "%.2f×" % (ours / anchor), "≤ 0.80× anchor",
                     "met" if ours / anchor <= 0.8 else "missed"))
    else:
        rows.append(("PSS of one page", "see its output above", "–", "–", "≤ 0.80× anchor", "–"))
    memory = re.search(r"1 tab\s+([\d.]+) MiB.*\n\s*(\d+) tabs\s+([\d.]+) MiB", text)
    if memory:
        one, tabs, many = float(memory.group(1)), memory.group(2), float(memory.group(3))
        rows.append(("PSS of %s restored tabs, one awake" % tabs, "%.0f MiB" % many, "%.0f MiB (Vimek, 1 tab)" % one,
                     "%.2f×" % (many / one), "≤ 1.10× anchor", "met" if many / one <= 1.1 else "missed"))
    else:
        rows.append(("memory of restored tabs", "see its output above", "–", "–", "–", "–"))
    return rows


PEER_NAMES = {"chromium": "Chromium", "firefox": "Firefox ESR"}
FLOOR_NAMES = {"floor": "a bare engine view a page", "floor+spare": "a bare engine view a page and a blank one"}


def peer_rows(folder):
    try:
        with open(os.path.join(folder, "peers.json")) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return [("start-up and memory against Chromium and Firefox", "see peers.py's output above", "–", "–", "–", "–")]
    pages = data["pages"]
    rows = []
    for key, measure, unit in (("start-1", "exec to the first page's load event, fresh profile", "s"),
                               ("start-%d" % pages, "exec to %d pages' load events, fresh profile" % pages, "s"),
                               ("pss-1", "PSS of the process tree, one page", "MiB"),
                               ("pss-%d" % pages, "PSS of the process tree, %d pages" % pages, "MiB")):
        figures = data["figures"].get(key, {})
        peers = {k: v for k, v in figures.items() if k in PEER_NAMES}
        ours = figures.get("vimek")
        shown = "%.2f %s" if unit == "s" else "%.0f %s"
        # Against the faster (or lighter) peer, and against the engine's floor, which no
        # browser on it comes under: each measure's target is on one of the two.
        which = (key.partition("-")[0], key.endswith("-1"))
        on, target = TARGETS[which]
        floor_kind = FLOOR_ANCHOR[which]
        floor = figures.get(floor_kind)

        def judged(ratio, here):
            if on != here:
                return "–", "–"
            return "≤ %.2f× anchor" % target, "missed" if ratio is None or ratio > target else "met"

        if peers:
            anchor = min(peers, key=peers.get)
            others = ", ".join("%s %s" % (PEER_NAMES[k], shown % (v, unit)) for k, v in peers.items() if k != anchor)
            ratio = None if ours is None else ours / peers[anchor]
            rows.append((measure, "–" if ours is None else shown % (ours, unit),
                         "%s (%s%s)" % (shown % (peers[anchor], unit), PEER_NAMES[anchor], "; " + others if others else ""),
                         "–" if ratio is None else "%.2f×" % ratio) + judged(ratio, "peer"))
            if floor:
                rows.append(("  the engine's floor against the same peer", shown % (floor, unit), shown % (peers[anchor], unit),
                             "%.2f×" % (floor / peers[anchor]), "–", "–"))
        elif on == "peer":
            rows.append((measure, "–" if ours is None else shown % (ours, unit), "–", "–") + judged(None, "peer"))
        if floor is None:
            if on == "floor":
                rows.append(("  the same against the engine's floor", "–", "–", "–") + judged(None, "floor"))
            continue
        ratio = None if ours is None else ours / floor
        rows.append(("  the same against the engine's floor", "–" if ours is None else shown % (ours, unit),
                     "%s (%s)" % (shown % (floor, unit), FLOOR_NAMES[floor_kind]),
                     "–" if ratio is None else "%.2f×" % ratio) + judged(ratio, "floor"))
    return rows


def main():
    folder = sys.argv[1]
    rows = bench_rows(folder) + first_window_rows(folder) + peer_rows(folder)
    header = ("measure", "ours", "anchor", "ratio", "target", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    print("\n%d cores (nproc), load average %.1f at the end" % (os.cpu_count(), os.getloadavg()[0]))


if __name__ == "__main__":
    main()
