"""Every view at half a laptop screen (640 × 480) and at a full 1920 × 1080 one, in light, dark
and private windows, with real content: a tab titled 500 characters long, one titled right to
left, and an answer with a wide table. The window does not grow past the size the user gave
it, every shown control lies inside its window, no label is cut down to a lone "…", and GTK
says nothing about sizes."""

import json
import re
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, _children, _name, _role, e2e_main, has_state, until, visible

LONG_TITLE = ('A very long title of a page about the history of the printing press in Europe ' * 8)[:500]
# A tab's title from a page reads isolated from the text around it, so it is found by what it holds.
RTL_TITLE = 'مقالة طويلة عن تاريخ الطباعة في العالم العربي'
TABLE = ('| ' + ' | '.join(f'Column {i} with a heading' for i in range(8)) + ' |\n|' + '---|' * 8 + '\n'
         + ''.join('| ' + ' | '.join(f'cell {r}.{c} holds some words' for c in range(8)) + ' |\n' for r in range(6)))
ANSWER = 'Here is the comparison you asked for.\n\n' + TABLE + '\n' + 'Each option can be given twice. ' * 60
SIZES = ((640, 480), (1920, 1080))
FRESH = {'Cache-Control': 'no-store'}


def chat_stream(handler):
    """An OpenAI-compatible provider that streams ANSWER in a few pieces."""
    pieces = [ANSWER[i:i + 300] for i in range(0, len(ANSWER), 300)]
    events = ''.join('data: ' + json.dumps({'choices': [{'delta': {'content': p}}]}) + '\n\n' for p in pieces)
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events + 'data: [DONE]\n\n')


PAGES = {
    '/v1/chat/completions': chat_stream,
    '/long': (200, FRESH, f'<title>{LONG_TITLE}</title><p>Long'),
    '/rtl': (200, FRESH, f'<html dir="rtl"><title>{RTL_TITLE}</title><p>{RTL_TITLE}</html>'),
}

SECTIONS = ['General', 'Look', 'Tabs', 'Spaces', 'Glance', 'Search', 'Privacy', 'Sites', 'Passwords', 'Bookmarks',
            'Downloads', 'Extensions', 'AI', 'Integrations', 'Developer & AI agents', 'Shortcuts', 'About']
SIZE_WARNING = re.compile(r'Gtk-WARNING.*(?:size_allocate|measure|allocat|natural size|overlapping widgets)')


def window_size(desk, app):
    """The size of the program's X window of the given accessible window, as the display has it."""
    for wid in desk.shown_windows('--pid', str(app.pid)):
        values = dict(line.split('=', 1) for line in desk.xdotool('getwindowgeometry', '--shell', wid).split()
                      if '=' in line)
        yield wid, int(values['WIDTH']), int(values['HEIGHT'])


class WindowSizes(unittest.TestCase):
    def misfits(self, window, width):
        """Shown controls of `window` that reach past its sides, and labels cut down to "…".
        Rows below the fold of a scrolled list are left in, and so is what scrolls sideways
        (a wide table under its own horizontal scroll bar); anything else beyond a side is not."""
        faults = []

        def scrolls_sideways(node):
            return any(_role(child) == 'scroll bar' and visible(child) and has_state(child, 'horizontal')
                       for child in _children(node))

        def look(node, scrolled):
            if not visible(node):
                return
            box = node.get_extents(Atspi.CoordType.WINDOW)
            role, name = _role(node), _name(node)
            if not scrolled and (box.x < -1 or box.x + box.width > width + 1):
                faults.append(f'{role} "{name[:40]}" spans x {box.x}..{box.x + box.width} of {width}')
            if role == 'label' and len(name.strip()) >= 3 and box.width < 16:
                faults.append(f'{role} "{name[:40]}" is {box.width} points wide')
            scrolled = scrolled or scrolls_sideways(node)
            for child in _children(node):
                look(child, scrolled)
        look(window, False)
        return faults

    def check(self, desk, app, view, width, height, window=None):
        time.sleep(1.0)
        desk.screenshot(f'sizes-{self.scheme}-{width}-{view}')
        window = window or until('the window', self.window)
        frame = window.get_extents(Atspi.CoordType.WINDOW)
        for wid, shown_width, shown_height in window_size(desk, app):
            if wid == self.wid:
                # Without a window manager nothing holds GTK to the size asked for: a view that
                # needs more lays the window out wider than the display shows it.
                self.assertLessEqual(frame.width, shown_width, f'{view}: the window lays out wider than shown')
                if shown_width > width:
                    self.resize(desk, width, height)
                self.assertLessEqual(shown_width, width, f'{view}: the window grew')
        faults = self.misfits(window, frame.width)
        self.assertEqual(faults, [], f'{view} at {width} × {height} ({self.scheme})')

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
        with PageServer(PAGES) as server, Desktop(size=(1920, 1080)) as desk:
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
