"""A click on a page's notification comes back from the desktop as the application action
"show-tab" with the tab's id, sent over the session bus: it selects that tab, in a
background window too; and when Vimek is not running the bus starts it from its service
file, and the restored tab is selected once the window is up."""

import json
import pathlib
import subprocess
import unittest

import vimek_e2e
from vimek_e2e import Desktop, PageServer, e2e_main, until

ROOT = vimek_e2e.ROOT
BUILD_ICONS = pathlib.Path(vimek_e2e.program_path()).resolve().parents[1] / 'icons' / 'hicolor'


def show_tab(desk, tab_id, parameter=None):
    """What the desktop sends when the notification is clicked."""
    return subprocess.run(
        ['gdbus', 'call', '--session', '--dest', 'org.vimek.Browser', '--object-path', '/org/vimek/Browser',
         '--method', 'org.freedesktop.Application.ActivateAction', 'show-tab',
         parameter if parameter is not None else f"[<'{tab_id}'>]", '{}'],
        env=desk.env, capture_output=True, text=True, timeout=60)


def bus_pid(desk, name):
    probe = subprocess.run(
        ['gdbus', 'call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus',
         '--method', 'org.freedesktop.DBus.GetConnectionUnixProcessID', name],
        env=desk.env, capture_output=True, text=True)
    if probe.returncode != 0:
        return None
    return int(probe.stdout.strip().strip('(),').split()[-1].rstrip(','))


def saved_tabs(desk):
    try:
        session = json.loads((desk.profile / 'session.json').read_text())
    except (OSError, ValueError):
        return {}
    return {t['url'].rsplit('/', 1)[-1]: t['id'] for t in session.get('tabs', [])}


class NotificationTab(unittest.TestCase):
    def test_the_action_selects_its_tab_running_or_not(self):
        routes = {'/one': '<title>One</title>one', '/two': '<title>Two</title>two'}
        with PageServer(routes) as server, Desktop() as desk:
            desk.write_settings({'welcomed': True})
            app = desk.launch([server.url('/one'), server.url('/two')])
            self.addCleanup(app.kill)
            first = until('the first window', lambda: app.window(), 30)
            app.wait_for('list item', 'Two', within=first)
            ids = until('both tabs saved', lambda: (t := saved_tabs(desk)) and len(t) == 2 and t, 30)

            # A second window comes to the front; the first is in the background.
            app.press('ctrl+n')
            until('a second window', lambda: len([w for w in app.windows() if vimek_e2e.visible(w)
                                                  or vimek_e2e.has_state(w, 'visible')]) == 2, 30)
            self.assertEqual(app.selected_names(within=first), ['Two'])

            # Ids from outside are read strictly: a damaged one does nothing.
            for bad in ('', 'nope', ids['one'] + 'x'):
                self.assertEqual(show_tab(desk, bad).returncode, 0)
            # ...and a parameter of another type, or none, is refused or ignored.
            for parameter in ('[<42>]', '@av []', "[<['x']>]"):
                show_tab(desk, None, parameter)
            app.wait_for('list item', 'Two', within=first)
            self.assertEqual(app.selected_names(within=first), ['Two'])
            self.assertEqual(show_tab(desk, ids['one'].lower()).returncode, 0)
            until('the tab One selected', lambda: app.selected_names(within=first) == ['One'], 15)
            self.assertEqual(app.quit(), 0, app.output())

            # Not running: the session bus starts Vimek from its service file, and the action
            # waits for the restored window.
            subprocess.run([str(ROOT / 'scripts' / 'install-desktop-files.sh'), vimek_e2e.program_path(),
                            str(BUILD_ICONS), str(desk.scratch / 'data')], check=True)
            self.assertIsNone(bus_pid(desk, 'org.vimek.Browser'))
            sent = show_tab(desk, ids['two'])
            self.assertEqual(sent.returncode, 0, sent.stderr)
            pid = until('Vimek started by the bus', lambda: bus_pid(desk, 'org.vimek.Browser'), 30)
            started = desk.attach(pid)
            self.addCleanup(started.kill)
            window = until('its window', lambda: started.window(), 30)
            until('the tab Two selected', lambda: started.selected_names(within=window) == ['Two'], 30)
            self.assertEqual(started.quit(), None)


if __name__ == '__main__':
    e2e_main()
