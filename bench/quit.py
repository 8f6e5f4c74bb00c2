#!/usr/bin/env python3
"""How long the browser takes to end: from the desktop's SIGTERM to the end of the process,
with 50 open tabs and 8 spaces' website data folders, without and with clearing website
data and history at quit. Targets: 0.3 s without clearing, 1 s with it.

  bench/quit.py [--runs 3]

Each run starts the built program on a private desktop of its own (the end-to-end harness) with pages from a
server on 127.0.0.1; prints each case's median, its target and their ratio, and nproc.
"""

import argparse
import json
import os
import pathlib
import signal
import statistics
import subprocess
import sys
import time
import uuid

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'tests' / 'e2e'))
from vimek_e2e import Desktop, PageServer, until  # noqa: E402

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
        first = desk.launch([server.url('/p0')])
        first.wait_for('list item', 'Page 0', seconds=60)
        first.quit()
        # The session grows to TABS tabs, restored asleep but the selected one.
        path = desk.profile / 'session.json'
        session = json.loads(path.read_text())
        model = session['tabs'][0]
        session['tabs'] = [dict(model, id=str(uuid.uuid4()).upper(), url=server.url(f'/p{i}'), title=f'Page {i}')
                           for i in range(TABS)]
        session['spaces'][0]['activeTab'] = session['tabs'][-1]['id']
        path.write_text(json.dumps(session))
        app = desk.launch()
        until('the selected page to load', lambda: any(
            r['path'] == f'/p{TABS - 1}' for r in server.requests), 60)
        # Let the page finish and the window settle before the desktop ends the program.
        time.sleep(1.5)
        start = time.monotonic()
        app.process.send_signal(signal.SIGTERM)
        app.process.wait(60)
        return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--one', choices=['plain', 'clearing'], help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.one:
        print(one_run(args.one == 'clearing'))
        return
    print(f'nproc {os.cpu_count()}')
    for clearing in (False, True):
        # One private desktop per process: each run is a process of its own.
        times = [float(subprocess.run([sys.executable, __file__, '--one', 'clearing' if clearing else 'plain'],
                                      check=True, capture_output=True, text=True).stdout.split()[-1])
                 for _ in range(args.runs)]
        median = statistics.median(times)
        target = TARGETS[clearing]
        label = 'with clearing' if clearing else 'without clearing'
        print(f'quit {label}: median {median * 1000:.0f} ms of {", ".join(f"{t * 1000:.0f}" for t in times)}; '
              f'target {target * 1000:.0f} ms; ratio {median / target:.2f}')


if __name__ == '__main__':
    main()
