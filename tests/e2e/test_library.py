"""The Library window opened from its keys, searched, its rows opening pages in the front window;
then Bring Arc Over from the column menu."""

import json
import time
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/start': '<title>Start</title><p>start',
    '/alpha': '<title>Alpha</title><p>alpha',
    '/beta': '<title>Beta</title><p>beta',
    '/shared': '<title>Shared</title><p>shared',
}

NOW = time.time() - 978307200  # seconds since 2001, the stores' reference date


def write_library(desk, server):
    desk.profile.mkdir(parents=True, exist_ok=True)
    history = {}
    # A page may title itself with a direction override, to pass an .exe off as a .pdf.
    for age, (path, title) in enumerate([('/alpha', 'Alpha page'), ('/beta', 'Beta page'),
                                         ('/invoice', 'Invoice \u202efdp.exe')]):
        url = server.url(path)
        history[url] = {'url': url, 'title': title, 'visits': 1, 'last': NOW - 60 * (age + 1)}
    (desk.profile / 'history.json').write_text(json.dumps(history))
    shared = server.url('/shared')
    items = [{'id': str(uuid.uuid4()).upper(), 'url': shared, 'title': title, 'added': NOW - age, 'read': False}
             for age, title in enumerate(['Shared newer', 'Shared older'])]
    (desk.profile / 'reading-list.json').write_text(json.dumps(items))


def write_arc_sidebar(desk, server):
    sidebar = desk.scratch / 'home' / 'Library' / 'Application Support' / 'Arc' / 'StorableSidebar.json'
    sidebar.parent.mkdir(parents=True)
    sidebar.write_text(json.dumps({'sidebar': {'containers': [{
        'spaces': [{'title': 'Reading', 'containerIDs': ['unpinned', 'U']}],
        'items': [{'id': 'U', 'childrenIds': ['t']},
                  {'id': 't', 'title': 'Beta from Arc', 'data': {'tab': {'savedURL': server.url('/beta')}}}],
    }]}}))


# One desktop per file: the accessibility client stays with the first bus it met.
class Library(unittest.TestCase):
    def test_rows_open_in_the_front_window_clearing_history_asks_and_arc_comes_over_once(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            write_library(desk, server)
            write_arc_sidebar(desk, server)
            app = desk.launch([server.url('/start')])
            app.wait_for('list item', 'Start')
            browser = app.window('Start')

            # Show All History's key opens the Library at History.
            app.press('ctrl+h')
            library = until('the Library', lambda: app.window('Library'))
            app.wait_for('list item', 'Alpha page', within=library)
            app.wait_for('list item', 'Beta page', within=library)
            self.assertEqual(app.unnamed_controls(within=library), [], 'every control of the Library has a name')
            # The stored title shows without its override, reading as what it is.
            app.wait_for('list item', 'Invoice fdp.exe', within=library)
            self.assertEqual([n for n in (item.get_name() for item in app.find_all('list item', within=library))
                              if '\u202e' in n], [])

            # One search filters the section; the sidebar counts follow it.
            app.click(app.wait_for('text', 'Search History', within=library))
            app.type('beta')
            app.wait_gone('list item', 'Alpha page', within=library)
            app.wait_for('list item', 'Beta page', within=library)
            app.click(app.wait_for('push button', 'Clear Search', within=library))
            app.wait_for('list item', 'Alpha page', within=library)

            # A History row opens a new selected tab in the browser window.
            app.click(app.find('list item', 'Alpha page', within=library))
            until('the page to be asked for', lambda: '/alpha' in server.paths())
            app.wait_for('list item', 'Alpha', within=browser)
            until('the new tab to be selected', lambda: 'Alpha' in app.selected_names(within=browser))

            # A Reading List row marks only the first unread item with its address.
            app.press('ctrl+shift+l')
            library = until('the Library', lambda: app.window('Library'))
            app.click(app.wait_for(None, 'Reading List', within=library))
            app.click(app.wait_for('list item', 'Shared newer', within=library))
            until('the page to be asked for', lambda: '/shared' in server.paths())

            def read_flags():
                try:
                    return [item['read'] for item in json.loads((desk.profile / 'reading-list.json').read_text())]
                except (OSError, ValueError):
                    return None
            until('the reading list to be written', lambda: read_flags() == [True, False])

            # Clear History… asks; Cancel keeps everything, the destructive button clears.
            app.press('ctrl+h')
            library = until('the Library', lambda: app.window('Library'))
            app.click(app.wait_for('push button', 'Clear History…', within=library))
            app.click(app.wait_for('push button', 'Cancel', within=library))
            app.wait_gone('push button', 'Cancel', within=library)
            app.wait_for('list item', 'Beta page', within=library)
            app.click(app.wait_for('push button', 'Clear History…', within=library))
            app.click(app.wait_for('push button', 'Clear History', within=library))
            app.wait_for('label', 'Pages you visit show up here.', within=library)
            app.wait_gone('list item', 'Beta page', within=library)
            # Ctrl+W puts the Library away and leaves the browser's tabs alone.
            tabs = len(app.find_all('list item', within=browser))
            app.press('ctrl+w')
            until('the Library to close', lambda: not app.window('Library'))
            self.assertEqual(len(app.find_all('list item', within=browser)), tabs)

            # Bring Arc Over from the column menu adds Arc's spaces once.
            def bring_over():
                # The menu opens with no item chosen; Up starts from the last, "Settings…", and
                # goes on up through "Downloads…" to "Bring Arc Over".
                app.click(app.wait_for('push button', 'More'))
                app.wait_menu()
                for name in ('Settings…', 'Downloads…', 'Bring Arc Over'):
                    app.press('Up')
                    until(f'"{name}"', lambda: (f := app.focused()) is not None and f.get_name() == name, 10)
                app.press('Return')

            bring_over()
            app.wait_for('label', 'Brought over 1 space, 0 pins and 1 tab from Arc.')
            bring_over()
            app.wait_for('label', 'Everything from Arc is already here.')
            self.assertEqual(app.quit(), 0, app.output())
            session = json.loads((desk.profile / 'session.json').read_text())
            names = [space['name'] for space in session['spaces']]
            self.assertEqual(names.count('Reading'), 1, names)


if __name__ == '__main__':
    e2e_main()
