"""Tabs on top in a window 700 and 640 points wide: the strip keeps room for the tab chips
beside a narrower pill, the current tab's chip is brought back into sight as the window
narrows, a real click on a chip shows its tab, and a tab filed in a folder is reached from the
folder's button in the strip."""

import json
import time
import unittest
import uuid

from vimek_e2e import Atspi, Desktop, PageServer, _children, _name, e2e_main, until, visible

COUNT = 6
PAGES = {f'/p{i}': f'<title>Page number {i}</title><p>Page {i}' for i in range(COUNT)}
PAGES['/filed'] = '<title>Filed page</title><p>Filed'
NAMES = [f'Page number {i}' for i in range(COUNT)]


def box(node):
    return node.get_extents(Atspi.CoordType.WINDOW)


class NarrowTabsOnTop(unittest.TestCase):
    def strip(self, app):
        """The window's top bar as {name: extents} of its shown controls, walked alone: below
        it the page's tree is large, and the wheel turns below wait on each look."""
        found = {}

        def look(node):
            if not visible(node):
                return
            extents = box(node)
            if extents.y >= 44:
                return
            found.setdefault(_name(node), extents)
            for child in _children(node):
                look(child)
        look(app.window())
        return found

    def shown_address(self, app):
        """The address the pill shows: the current tab's."""
        return next((n for n in self.strip(app) if n.startswith('Address: ')), '')

    def in_sight(self, app, name, least=100, strip=None):
        """The control's start (a chip's icon and the start of its title) stands in the row
        between the navigation buttons and New tab."""
        strip = strip or self.strip(app)
        if name not in strip:
            return False
        left, plus, shown = strip['Reload'], strip['New tab'], strip[name]
        return shown.x >= left.x + left.width and min(shown.x + shown.width, plus.x) - shown.x >= least

    def bring(self, app, found, what):
        """Turns the wheel over the row, just before New tab, back to the row's start and then
        on to its end, until `found()` gives something."""
        x0, y0, _ = app._x_window_origin(app.find('push button', 'New tab'))
        for turn in range(24):
            value = found()
            if value:
                return value
            plus = self.strip(app)['New tab']
            app._move_pointer(x0 + plus.x - 40, y0 + plus.y + plus.height // 2)
            app.desktop.xdotool('click', '--repeat', '3', '--delay', '30', '5' if turn >= 8 else '4')
            time.sleep(0.3)
        raise AssertionError(f'{what} never comes into sight')

    def click_in_menu(self, app):
        """A real click in the middle of the open menu, which holds one item. The menu is a
        surface of its own, the smallest of the program's; its items' places as the toolkit
        reports them do not count from its corner, so its middle is clicked."""
        shown = []
        for wid in app.desktop.shown_windows('--pid', str(app.pid)):
            shell = app.desktop.xdotool('getwindowgeometry', '--shell', wid, check=False)
            v = dict(line.split('=', 1) for line in shell.split() if '=' in line)
            if v:
                shown.append((int(v['WIDTH']) * int(v['HEIGHT']), int(v['X']), int(v['Y']), int(v['WIDTH']),
                              int(v['HEIGHT'])))
        self.assertGreaterEqual(len(shown), 2, 'the menu has a surface of its own')
        _, x, y, width, height = min(shown)
        app._move_pointer(x + width // 2, y + height // 2)
        time.sleep(0.2)
        app.desktop.xdotool('click', '1')

    def resize(self, desk, wid, width):
        """Makes the window `width` wide, as a tiling desktop does, and sees that it took it."""
        desk.xdotool('windowsize', wid, str(width), '500')

        def wide():
            shell = desk.xdotool('getwindowgeometry', '--shell', wid)
            return dict(line.split('=', 1) for line in shell.split() if '=' in line)['WIDTH'] == str(width)
        until(f'the window to be {width} wide', wide, 10)
        time.sleep(0.5)

    def choose_chip(self, app, server):
        """Brings a chip other than the current tab's into sight, clicks it, and sees its tab
        shown."""
        current = self.shown_address(app)
        def another():
            strip = self.strip(app)
            return next((n for i, n in enumerate(NAMES)
                         if self.in_sight(app, n, strip=strip) and not current.endswith(f'/p{i}')), None)
        name = self.bring(app, another, 'another chip')
        app.click(app.find(None, name))
        index = NAMES.index(name)
        until(f'{name} to be shown', lambda: self.shown_address(app).endswith(server.url(f'/p{index}')), 10)
        return index

    def test_narrow_windows_show_and_select_chips_and_reach_filed_tabs(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            first = desk.launch([server.url(f'/p{i}') for i in range(COUNT)] + [server.url('/filed')])
            until('every tab', lambda: first.find(None, 'Filed page', shown=False))
            self.assertEqual(first.quit(), 0, first.output())
            # The last tab goes into a folder, as the column's "Move to Folder" files it.
            path = desk.profile / 'session.json'
            session = json.loads(path.read_text())
            folder = str(uuid.uuid4()).upper()
            session['spaces'][0]['folders'] = [{'id': folder, 'name': 'Reading', 'collapsed': False}]
            for tab in session['tabs']:
                if tab['url'].endswith('/filed'):
                    tab['folder'] = folder
            path.write_text(json.dumps(session))
            desk.write_settings({'layout': 'top'})

            app = desk.launch([])
            until('the chips', lambda: all(app.find(None, n, shown=False) for n in NAMES))
            wid = desk.shown_windows('--pid', str(app.pid))[-1]
            self.resize(desk, wid, 1400)
            app.click(app.wait_for(None, NAMES[2]))
            until('the third page to be shown', lambda: self.shown_address(app).endswith(server.url('/p2')), 10)
            # The compact pill is the site alone: no tools, at rest or under the pointer.
            app.hover(app.find('push button', 'Address:', contains=True))
            time.sleep(0.5)
            self.assertIsNone(app.find('push button', 'Copy link'))
            self.assertIsNone(app.find('push button', 'Settings for this site'))

            for width in (700, 640):
                with self.subTest(width=width):
                    self.resize(desk, wid, width)
                    desk.screenshot(f'narrow-top-{width}')
                    pill = next(b for n, b in self.strip(app).items() if n.startswith('Address:'))
                    self.assertGreaterEqual(pill.width, 75, 'the pill keeps room for the site')
                    # The current tab stays in sight as the window narrows: its chip, or the
                    # button of the folder it is filed in.
                    address = self.shown_address(app)
                    current = next((n for i, n in enumerate(NAMES) if address.endswith(f'/p{i}')), None)
                    until('the current tab to stay in sight', lambda: self.in_sight(
                        app, current, 100) if current else self.in_sight(app, 'Reading', 40), 10)
                    self.choose_chip(app, server)

                    # The filed tab is one choice away, from its folder's button.
                    self.bring(app, lambda: self.in_sight(app, 'Reading', least=40), 'the folder')
                    app.click(app.find('push button', 'Reading'))
                    app.wait_for('menu item', 'Filed page', seconds=10)
                    self.click_in_menu(app)
                    until('the filed page to be shown', lambda: self.shown_address(app).endswith(server.url('/filed')),
                          10)
                    until('the menu to close', lambda: app.find('menu item', 'Filed page') is None, 10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
