"""Every view at half a laptop screen (640 × 480) and at a full 1920 × 1080 one, in light, dark
and private windows, with real content: a tab titled 500 characters long, one titled right to
left, an answer with a wide table and extensions with long names. The window does not grow
past the size the user gave it, in width or height, every shown control lies inside its
window, no label is cut down to a lone "…", no button's title is cut shorter than it shows
where there is room, and GTK says nothing about sizes. The browser's other windows (the
Library, About and the floating panels) go down to 480 points high the same way."""

import json
import re
import time
import unittest
import uuid

from vimek_e2e import Atspi, Desktop, PageServer, _children, _name, _role, e2e_main, has_state, until, visible

LONG_TITLE = ('A very long title of a page about the history of the printing press in Europe ' * 8)[:500]
# A tab's title from a page reads isolated from the text around it, so it is found by what it holds.
RTL_TITLE = 'مقالة طويلة عن تاريخ الطباعة في العالم العربي'
TABLE = ('| ' + ' | '.join(f'Column {i} with a heading' for i in range(8)) + ' |\n|' + '---|' * 8 + '\n'
         + ''.join('| ' + ' | '.join(f'cell {r}.{c} holds some words' for c in range(8)) + ' |\n' for r in range(6)))
ANSWER = 'Here is the comparison you asked for.\n\n' + TABLE + '\n' + 'Each option can be given twice. ' * 60
SIZES = ((640, 480), (1920, 1080))
EXTENSION_NAMES = ['Reading List Organiser With Tags, Notes and Reminders for Every Page',
                   'A Very Long Extension Name That Keeps Going On Past Any Sensible Width',
                   'Shortcuts']
# A button whose title is at most this far inside its edges shows it at its own width.
BUTTON_PADDING = 48
FRESH = {'Cache-Control': 'no-store'}


def chat_stream(handler):
    """An OpenAI-compatible provider that streams ANSWER in a few pieces."""
    pieces = [ANSWER[i:i + 300] for i in range(0, len(ANSWER), 300)]
    events = ''.join('data: ' + json.dumps({'choices': [{'delta': {'content': p}}]}) + '\n\n' for p in pieces)
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events + 'data: [DONE]\n\n')


PAGES = {
    '/v1/chat/completions': chat_stream,
    '/a': (200, FRESH, '<title>Alpha</title><p>Alpha'),
    '/b': (200, FRESH, '<title>Beta</title><p>Beta'),
    '/c': (200, FRESH, '<title>Gamma</title><p>Gamma'),
    '/long': (200, FRESH, f'<title>{LONG_TITLE}</title><p>Long'),
    '/rtl': (200, FRESH, f'<html dir="rtl"><title>{RTL_TITLE}</title><p>{RTL_TITLE}</html>'),
}

SECTIONS = ['General', 'Look', 'Tabs', 'Spaces', 'Glance', 'Search', 'Privacy', 'Sites', 'Passwords', 'Bookmarks',
            'Downloads', 'Extensions', 'AI', 'Integrations', 'Developer & AI agents', 'Shortcuts', 'About']
# The browser's other windows: what the palette finds to open each (None: the Library's and
# the About window's own ways), the start of its title, and the key that closes it.
OTHER_WINDOWS = [
    (None, 'Library', 'ctrl+w'),
    ('Show Downloads', 'Downloads', 'Escape'),
    ('Privacy Report', 'Privacy Report', 'ctrl+w'),
    ('Air Traffic Control', 'Air Traffic Control', 'Escape'),
    ('Agent Runs', 'Agent Runs', 'Escape'),
    ('Tidy Tabs', 'Tidy Tabs', 'Escape'),
    ("Close Tabs I'm Done With", "Close Tabs I'm Done With", 'ctrl+w'),
    ('Boost localhost', 'Boost', 'Escape'),
    ('Permissions for localhost', 'Permissions', 'Escape'),
    (None, 'About Vimek', 'Escape'),
]
SIZE_WARNING = re.compile(r'Gtk-WARNING.*(?:size_allocate|measure|allocat|natural size|overlapping widgets)')


def install_extensions(desk):
    """Unpacked extensions in the profile, as earlier runs installed them from their folders."""
    for n, name in enumerate(EXTENSION_NAMES):
        folder = desk.profile / 'Extensions' / str(uuid.uuid4()).upper()
        folder.mkdir(parents=True)
        (folder / 'manifest.json').write_text(json.dumps(
            {'manifest_version': 3, 'name': name, 'version': f'2.{n}.0', 'options_page': 'options.html'}))
        (folder / 'options.html').write_text('<title>Options</title>')


def scrolls(node, orientation):
    return any(_role(child) == 'scroll bar' and visible(child) and has_state(child, orientation)
               for child in _children(node))


def misfits(window, width, height):
    """Shown controls of `window` that reach past its sides, and labels cut down to "…".
    What scrolls within the window is left in: rows below the fold of a scrolled list, and a
    wide table under its own horizontal scroll bar; anything else beyond a side is not."""
    faults = []

    def look(node, sideways, down):
        if not visible(node):
            return
        box = node.get_extents(Atspi.CoordType.WINDOW)
        role, name = _role(node), _name(node)
        if not sideways and (box.x < -1 or box.x + box.width > width + 1):
            faults.append(f'{role} "{name[:40]}" spans x {box.x}..{box.x + box.width} of {width}')
        if not down and (box.y < -1 or box.y + box.height > height + 1):
            faults.append(f'{role} "{name[:40]}" spans y {box.y}..{box.y + box.height} of {height}')
        if role == 'label' and len(name.strip()) >= 3 and box.width < 16:
            faults.append(f'{role} "{name[:40]}" is {box.width} points wide')
        sideways = sideways or scrolls(node, 'horizontal')
        down = down or scrolls(node, 'vertical')
        for child in _children(node):
            look(child, sideways, down)
    look(window, False, False)
    return faults


def button_titles(window):
    """(button name, title width, room around the title) of each shown button, in order."""
    found = []

    def look(node):
        if not visible(node):
            return
        if _role(node) == 'push button':
            box = node.get_extents(Atspi.CoordType.WINDOW)
            for child in _children(node):
                if _role(child) == 'label' and visible(child):
                    title = child.get_extents(Atspi.CoordType.WINDOW).width
                    found.append((_name(node), title, box.width - title))
        for child in _children(node):
            look(child)
    look(window)
    return found


def window_size(desk, app):
    """The size of the program's X window of the given accessible window, as the display has it."""
    for wid in desk.shown_windows('--pid', str(app.pid)):
        values = dict(line.split('=', 1) for line in desk.xdotool('getwindowgeometry', '--shell', wid).split()
                      if '=' in line)
        yield wid, int(values['WIDTH']), int(values['HEIGHT'])


class WindowSizes(unittest.TestCase):
    def check(self, desk, app, view, width, height, window=None):
        time.sleep(1.0)
        desk.screenshot(f'sizes-{self.scheme}-{width}-{view}')
        window = window or until('the window', self.window)
        frame = window.get_extents(Atspi.CoordType.WINDOW)
        self.titles[view, width] = button_titles(window)
        for wid, shown_width, shown_height in window_size(desk, app):
            if wid == self.wid:
                # Without a window manager nothing holds GTK to the size asked for: a view that
                # needs more lays the window out wider or taller than the display shows it.
                self.assertLessEqual(frame.width, shown_width, f'{view}: the window lays out wider than shown')
                self.assertLessEqual(frame.height, shown_height, f'{view}: the window lays out taller than shown')
                if shown_width > width or shown_height > height:
                    self.resize(desk, width, height)
                self.assertLessEqual(shown_width, width, f'{view}: the window grew')
                self.assertLessEqual(shown_height, height, f'{view}: the window grew taller')
        faults = misfits(window, frame.width, frame.height)
        self.assertEqual(faults, [], f'{view} at {width} × {height} ({self.scheme})')

    def assert_titles_whole(self):
        """A button shows the same width of its title at 640 as where there is room for it: a
        title cut to "Rem…" or "C…" is narrower. Only buttons that hug their title at the wide
        size are compared, since a stretched button's title takes all of its width."""
        faults = []
        for (view, width), narrow in self.titles.items():
            wide = self.titles.get((view, SIZES[-1][0]))
            if width == SIZES[-1][0] or wide is None:
                continue
            for name in {n for n, _, _ in narrow}:
                shrunk = [t for n, t, _ in narrow if n == name]
                whole = [(t, room) for n, t, room in wide if n == name]
                for small, (big, room) in zip(shrunk, whole):
                    if room <= BUTTON_PADDING and small < big - 1:
                        faults.append(f'{view}: "{name[:40]}" shows {small} of its {big} points')
        self.assertEqual(faults, [], f'button titles cut short at {SIZES[0][0]} ({self.scheme})')

    def window(self):
        return self.app.window('Private' if self.scheme == 'private' else 'Vimek')

    def resize(self, desk, width, height):
        desk.xdotool('windowsize', self.wid, str(width), str(height))
        time.sleep(0.8)

    def walk_views(self, desk, app, width, height):
        self.resize(desk, width, height)
        app.click(app.wait_for('list item', LONG_TITLE[:40], contains=True, within=self.window()))
        self.check(desk, app, 'long-title', width, height)
        app.click(app.wait_for('list item', RTL_TITLE, within=self.window(), contains=True))
        self.check(desk, app, 'rtl-title', width, height)

        app.press('ctrl+comma')
        app.wait_for(None, 'Close Settings')
        for section in SECTIONS:
            field = app.find('text', 'Find a setting')
            if field is None:
                # One column at a time: the page stands alone, and the back button shows the list.
                app.click(app.wait_for('push button', 'All Settings'))
                field = app.wait_for('text', 'Find a setting')
            app.click(field)
            app.press('ctrl+a')
            app.type(section)
            app.click(app.wait_for('push button', section))
            time.sleep(0.5)
            self.check(desk, app, f'settings-{section}', width, height)
            if section == 'Extensions':
                # The installed extensions, with their long names, scrolled into view.
                app.scroll(app.wait_for('label', 'Installed'), clicks=10)
                self.check(desk, app, 'settings-Extensions-installed', width, height)
        app.press('Escape')
        app.wait_gone(None, 'Close Settings')

        # The start page, in a new window of the same kind, with the long and the right-to-left
        # titles among the visits.
        before = set(desk.shown_windows('--pid', str(app.pid)))
        app.press('ctrl+shift+n' if self.scheme == 'private' else 'ctrl+n')
        fresh = until('the new window', lambda: set(desk.shown_windows('--pid', str(app.pid))) - before)
        main, self.wid = self.wid, fresh.pop()
        self.resize(desk, width, height)
        search = until('the start page', lambda: app.find('push button', 'Search or enter an address'))
        start = search
        while _role(start) != 'frame':
            start = start.get_parent()
        self.check(desk, app, 'start-page', width, height, start)
        app.press('ctrl+shift+w')
        until('the new window to close', lambda: self.wid not in desk.shown_windows('--pid', str(app.pid)))
        self.wid = main

        # The panel stays out from here on: the next size's views are checked beside it.
        if not self.app.find(None, 'Vimek AI', within=self.window()):
            app.press('ctrl+j')
            if self.scheme != 'private':
                app.wait_for('text', 'Ask about this page', contains=True)
                app.type('Compare the options')
                app.press('Return')
                app.wait_for(None, 'Each option can be given twice.', contains=True)
        self.check(desk, app, 'assistant', width, height)
        if width >= 1000 and self.scheme != 'private':
            # Where there is room the panel keeps one width in either mode: the page beside it
            # does not reflow when the agent's chips come in.
            panel = app.wait_for(None, 'Vimek AI', within=self.window())
            self.assertEqual(panel.get_extents(Atspi.CoordType.WINDOW).width, 360, 'the panel asking')
            app.click(app.wait_for(None, 'Agent', within=self.window()))
            time.sleep(0.8)
            self.check(desk, app, 'assistant-agent', width, height)
            self.assertEqual(panel.get_extents(Atspi.CoordType.WINDOW).width, 360, 'the panel in agent mode')
            app.click(app.wait_for(None, 'Ask', within=self.window()))


    def run_scheme(self, scheme):
        self.scheme = scheme
        self.titles = {}
        with PageServer(PAGES) as server, Desktop(size=(1920, 1080)) as desk:
            install_extensions(desk)
            desk.write_settings({'theme': 'dark' if scheme == 'dark' else 'light', 'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'fake-model',
                'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = self.app = desk.launch([server.url('/long'), server.url('/rtl')])
            app.wait_for('list item', RTL_TITLE, contains=True)
            if scheme == 'private':
                app.press('ctrl+shift+n')
                until('the private window', lambda: app.window('Private'))
                app.press('ctrl+l')
                app.type(server.url('/long'))
                app.press('Return')
                app.press('ctrl+t')
                app.type(server.url('/rtl'))
                app.press('Return')
                until('both private tabs', lambda: len(app.find_all('list item', RTL_TITLE, contains=True)) >= 2)
            time.sleep(1.0)
            self.wid = desk.shown_windows('--pid', str(app.pid), '--name', '^Private$' if scheme == 'private'
                                          else '^Vimek$')[-1]
            for width, height in SIZES:
                with self.subTest(size=f'{width}x{height}'):
                    self.walk_views(desk, app, width, height)
            self.assert_titles_whole()
            warnings = [line for line in app.output().splitlines() if SIZE_WARNING.search(line)]
            self.assertEqual(warnings, [], 'GTK warned of sizes')
            self.assertEqual(app.quit(), 0, app.output())

    def open_other_window(self, desk, app, query, title):
        app.focus_window(app.window('Vimek'))
        if title == 'Library':
            app.press('ctrl+shift+l')
        elif title == 'About Vimek':
            # F10 opens the main menu: Vimek › About Vimek.
            app.press('F10')
            app.wait_menu()
            app.press('Down')
            until('"Vimek"', lambda: (f := app.focused()) is not None and f.get_name() == 'Vimek', 10)
            app.press('Return')
            app.choose_menu_item('About Vimek')
        else:
            app.press('ctrl+k')
            app.wait_for('text', 'Search or enter address')
            app.type(query)
            app.hover(app.wait_for('list item', query, within=app.wait_for('list', 'Results'), contains=True))
            time.sleep(0.3)
            app.press('Return')
        return until(f'the {title} window', lambda: desk.shown_windows(
            '--pid', str(app.pid), '--name', '^' + re.escape(title), seconds=1))[-1]

    def test_other_windows_go_down_to_480_high(self):
        self.scheme = 'light'
        with PageServer(PAGES) as server, Desktop(size=(1920, 1080)) as desk:
            # Tabs on "localhost", whose site has a Boost and permissions, and a tab with a copy
            # for Close Tabs I'm Done With to offer.
            urls = [server.url(path).replace('127.0.0.1', 'localhost') for path in ('/a', '/b', '/c', '/a')]
            app = self.app = desk.launch(urls)
            until('four tabs', lambda: len(app.find_all('list item', within=app.find('list', 'Tabs'))) == 4)
            app.click(app.wait_for('list item', 'Gamma'))
            for query, title, key in OTHER_WINDOWS:
                with self.subTest(title):
                    wid = self.open_other_window(desk, app, query, title)
                    _, first_width, _ = next(size for size in window_size(desk, app) if size[0] == wid)
                    width = min(first_width, 640)
                    desk.xdotool('windowsize', wid, str(width), '480')
                    time.sleep(1.2)
                    desk.screenshot(f'sizes-480-{title.split()[0].lower()}')
                    # The accessible title may spell the apostrophe otherwise: its start finds it.
                    window = until(f'the {title} window', lambda: app.window(title[:10]))
                    frame = window.get_extents(Atspi.CoordType.WINDOW)
                    _, shown_width, shown_height = next(size for size in window_size(desk, app) if size[0] == wid)
                    self.assertLessEqual(shown_height, 480, f'{title} keeps itself taller')
                    self.assertLessEqual(frame.height, shown_height, f'{title} lays out taller than shown')
                    self.assertLessEqual(frame.width, shown_width, f'{title} lays out wider than shown')
                    self.assertEqual(misfits(window, frame.width, frame.height), [], f'{title} at {width} × 480')
                    app.focus_window(window)
                    time.sleep(0.3)
                    app.press(key)
                    until(f'{key} to close {title}', lambda: app.window(title[:10]) is None, 10)
            warnings = [line for line in app.output().splitlines() if SIZE_WARNING.search(line)]
            self.assertEqual(warnings, [], 'GTK warned of sizes')
            self.assertEqual(app.quit(), 0, app.output())

    def test_light(self):
        self.run_scheme('light')

    def test_dark(self):
        self.run_scheme('dark')

    def test_private(self):
        self.run_scheme('private')


if __name__ == '__main__':
    e2e_main()
