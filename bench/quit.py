#!/usr/bin/env python3
"""How long the browser takes to end: from the desktop's SIGTERM to the end of the process,
with 50 open tabs and 8 spaces' website data folders, without and with clearing website
data and history at quit. Targets: 0.3 s without clearing, 1 s with it.

  bench/quit.py [--runs 3]

Runs the built program on a private desktop (the end-to-end harness) with pages from a
server on 127.0.0.1; prints each case's median, its target and their ratio, and nproc.
"""

import argparse
import os
import pathlib
import signal
import statistics
import sys
import time
import uuid

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'tests' / 'e2e'))
from vimek_e2e import Desktop, PageServer  # noqa: E402

TABS = 50
SPACES = 8
TARGETS = {False: 0.3, True: 1.0}


def one_run(clearing):
    pages = {f'/p{i}': f'<title>Page {i}</title><p>page {i}' for i in range(TABS)}
    with PageServer(pages) as server, Desktop() as desk:
        desk.write_settings({'clearSiteDataOnQuit': clearing, 'clearHistoryOnQuit': clearing})
        for _ in range(SPACES):
            folder = desk.profile / 'WebsiteData' / 'Spaces' / str(uuid.uuid4()).upper()
            (folder / 'LocalStorage').mkdir(parents=True)
            (folder / 'cookies.sqlite').write_bytes(os.urandom(64 * 1024))
        app = desk.launch([server.url(f'/p{i}') for i in range(TABS)])
        app.wait_for('list item', f'Page {TABS - 1}', seconds=120)
        start = time.monotonic()
        app.process.send_signal(signal.SIGTERM)
        app.process.wait(60)
        return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=3)
    args = parser.parse_args()
    print(f'nproc {os.cpu_count()}')
    for clearing in (False, True):
        times = [one_run(clearing) for _ in range(args.runs)]
        median = statistics.median(times)
        target = TARGETS[clearing]
        label = 'with clearing' if clearing else 'without clearing'
        print(f'quit {label}: median {median * 1000:.0f} ms of {", ".join(f"{t * 1000:.0f}" for t in times)}; '
              f'target {target * 1000:.0f} ms; ratio {median / target:.2f}')


if __name__ == '__main__':
    main()
