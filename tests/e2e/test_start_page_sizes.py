"""The start page's sections hold their place and their size with any titles: 500 characters
long, right to left, or none at all, at half a laptop screen (640 × 480) and at 1920 × 1080.
Headings stay where they are with short titles, no section runs into the next, visited rows
keep one width, a bookmark link takes at most a third of its row and ellipsizes, and a
bookmark without a title shows its site instead of a blank chip."""

import json
import time
import unittest
import uuid

from vimek_e2e import Atspi, Desktop, _name, _role, e2e_main, until, visible, walk

LONG = ('A very long title of a page about the history of the printing press in Europe ' * 8)[:500]
RTL = 'مقالة طويلة عن تاريخ الطباعة في العالم العربي'
SIZES = ((640, 480), (1920, 1080))
# Four sites visited most fill the first tiles; the ones after them are listed as recent too.
TOP = [f'Top site {i}' for i in range(4)]
CONTENT = {
    'short': (['Short one', 'Another', 'Third', 'Fourth', 'Fifth'], ['Bravo', 'Charlie', 'Delta', 'Echo', 'Foxtrot']),
    'long': ([LONG, RTL, 'Short one', RTL + ' ' + LONG[:80], 'x'], [LONG, RTL, '', 'Echo', LONG[:60]]),
}
HEADINGS = ['Frequently visited', 'Recently visited', 'Bookmarks']
# A section is 520 px wide; a link, its third less the gaps between links.
LINK_WIDTH = (520 - 2 * 6) // 3
EMPTY_TITLED_HOST = 'site2.example.org'


def history(titles):
    entries = {}
    for i, title in enumerate(TOP + titles):
        url = f'http://127.0.0.1:9/{i}'
        visits, last = (50 - i, 800000000.0) if i < len(TOP) else (1, 800000500.0 - i)
        entries[url] = {'url': url, 'title': title, 'visits': visits, 'last': last}
    return entries


def bookmarks(titles):
    return [{'id': str(uuid.uuid4()).upper(), 'title': title, 'url': f'https://site{i}.example.org/page'}
            for i, title in enumerate(titles)]


class StartPageSizes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop(size=(1920, 1080)).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)

    def launch(self, kind):
        visited, marks = CONTENT[kind]
        folder = self.desk.scratch / 'data' / kind
        folder.mkdir(parents=True, exist_ok=True)
        (folder / 'history.json').write_text(json.dumps(history(visited)))
        (folder / 'bookmarks.json').write_text(json.dumps(bookmarks(marks)))
        self.desk.write_settings({'welcomed': True})
        app = self.desk.launch([], extra_env={'VIMEK_PROFILE': kind})
        self.addCleanup(app.kill)
        # The empty window asks what to open; Escape leaves the start page under it.
        app.wait_for('text', 'Search or enter address')
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')
        app.wait_for('push button', TOP[0])
        self.wid = self.desk.shown_windows('--pid', str(app.pid), '--name', '^Vimek$')[-1]
        return app

    def layout(self, app, width, height):
        """The page's headings and, under each, the boxes of the controls of its section, read
        through the accessibility tree once the page holds still at the given window size."""
        self.desk.xdotool('windowsize', self.wid, str(width), str(height))
        time.sleep(0.8)

        def read():
            window = app.window('Vimek')
            nodes = [(n, _role(n), _name(n)) for n in walk(window) if visible(n)]
            heads = {name: n.get_extents(Atspi.CoordType.WINDOW) for n, role, name in nodes
                     if role == 'heading' and name in HEADINGS}
            if sorted(heads) != sorted(HEADINGS):
                return None
            left = min(box.x for box in heads.values())
            buttons = [(name, n.get_extents(Atspi.CoordType.WINDOW)) for n, role, name in nodes
                       if role == 'push button' and n.get_extents(Atspi.CoordType.WINDOW).x >= left]
            return heads, buttons

        def settled():
            first = read()
            time.sleep(0.5)
            again = read()
            same = first and again and {k: (b.x, b.y, b.width, b.height) for k, b in first[0].items()} == \
                {k: (b.x, b.y, b.width, b.height) for k, b in again[0].items()}
            return again if same else None
        heads, buttons = until(f'the start page at {width} × {height}', settled)
        tops = [heads[name].y for name in HEADINGS] + [10 ** 6]
        sections = {name: [] for name in HEADINGS}
        for name, box in buttons:
            for i, heading in enumerate(HEADINGS):
                if tops[i] <= box.y < tops[i + 1]:
                    sections[heading].append((name, box))
        return heads, sections

    def test_sections_keep_their_place_and_size_with_long_right_to_left_and_empty_titles(self):
        seen = {}
        for kind in ('short', 'long'):
            app = self.launch(kind)
            for width, height in SIZES:
                heads, sections = self.layout(app, width, height)
                self.desk.screenshot(f'start-sizes-{kind}-{width}')
                where = f'{kind} titles at {width} × {height}'
                # Each section's controls lie below its heading and end above the next one.
                for i, heading in enumerate(HEADINGS):
                    self.assertTrue(sections[heading], f'{heading} lists nothing ({where})')
                    bottom = max(box.y + box.height for _, box in sections[heading])
                    if i + 1 < len(HEADINGS):
                        self.assertLessEqual(bottom, heads[HEADINGS[i + 1]].y,
                                             f'{heading} runs into {HEADINGS[i + 1]} ({where})')
                    right = max(box.x + box.width for _, box in sections[heading])
                    self.assertLessEqual(right, width, f'{heading} reaches past the window ({where})')
                if width >= 1000:
                    # Where there is room the eight most visited sites make two rows of four.
                    lines = {box.y for _, box in sections['Frequently visited']}
                    self.assertEqual(len(lines), 2, f'the tiles take {len(lines)} rows ({where})')
                rows = {box.width for _, box in sections['Recently visited']}
                self.assertEqual(len(rows), 1, f'visited rows of different widths {rows} ({where})')
                for name, box in sections['Bookmarks']:
                    self.assertLessEqual(box.width, LINK_WIDTH, f'the link "{name[:30]}" is {box.width} wide ({where})')
                seen[kind, width] = ({name: (box.x, box.y - heads[HEADINGS[0]].y) for name, box in heads.items()},
                                     rows)
                if kind == 'long' and width == 1920:
                    self.assert_shows_its_site(app, sections['Bookmarks'])
            self.assertEqual(app.quit(), 0, app.output())
        for width, _ in SIZES:
            self.assertEqual(seen['long', width][1], seen['short', width][1], f'visited rows change width at {width}')
            # Long titles wrap no heading and push none aside: each stands where short titles put it.
            self.assertEqual(seen['long', width][0], seen['short', width][0], f'headings move at {width}')

    def assert_shows_its_site(self, app, links):
        """The bookmark without a title is named for its site, and its chip shows text."""
        names = [name for name, _ in links]
        self.assertIn(EMPTY_TITLED_HOST, names, 'the untitled bookmark goes by its site')
        box = dict(links)[EMPTY_TITLED_HOST]
        x, y = app.origin(app.window('Vimek'))
        rows = self.desk.pixels(x + box.x, y + box.y, box.width, box.height)
        chip = rows[1][1]
        ink = sum(1 for row in rows for pixel in row if max(abs(a - b) for a, b in zip(pixel, chip)) > 80)
        self.assertGreater(ink, 40, f'the untitled bookmark\'s chip is blank ({ink} pixels of text)')


if __name__ == '__main__':
    e2e_main()
