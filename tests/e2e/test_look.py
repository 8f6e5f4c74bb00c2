"""What the screen shows over a page, judged by its pixels and measured sizes: the palette
and the find bar stand on opaque plates, their text reads at a contrast of at least 4.5:1 in
light, dark and private windows; the sidebar keeps its width whatever a tab's title; tabs on
top keep New tab and the current chip in sight and turn with the wheel; the assistant panel
keeps its width and lets the end of a long answer be reached; a whole-page capture's card
sits in the corner."""

import json
import time

from vimek_e2e import OneDesktop, contrast, e2e_main, text_contrast, until

MAGENTA = (255, 0, 255)
FRESH = {'Cache-Control': 'no-store'}
# A page of one pure colour: anything of it inside an overlay is the page showing through.
PAGE = (200, FRESH, '<title>Magenta</title><body style="margin:0;background:#f0f;height:3000px">'
                    '<p style="color:#f0f">magenta magenta magenta</p></body>')
LONG_TITLE = ('Release notes for the documentation of every module ' * 5)[:200]
ANSWER = ('Here is a comparison.\n\n| Option | What it does | When to use it |\n|---|---|---|\n'
          '| --header | Adds a header line to every request that goes out to the server | When the server asks '
          'for a token |\n| --verbose | Prints everything on the wire | When debugging |\n\n'
          + ''.join(f'Point {i}: the options combine freely and each one can be given more than once.\n\n'
                    for i in range(30))
          + 'Follow-ups: How do I set two headers? | What does verbose print?')


def chat_stream(handler):
    """An OpenAI-compatible provider that streams ANSWER in a few pieces."""
    pieces = [ANSWER[i:i + 200] for i in range(0, len(ANSWER), 200)]
    events = ''.join('data: ' + json.dumps({'choices': [{'delta': {'content': p}}]}) + '\n\n' for p in pieces)
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


PAGES = {
    '/v1/chat/completions': chat_stream,
    '/magenta': PAGE,
    '/short': (200, FRESH, '<title>Short</title><p>Short'),
    '/long': (200, FRESH, f'<title>{LONG_TITLE}</title><p>Long'),
    '/doc': (200, FRESH, '<title>Docs</title><body style="height:6000px">' + '<p>Reference text.' * 400),
}
for number in range(12):
    PAGES[f'/p{number}'] = (200, FRESH, f'<title>Page number {number} of the docs</title><p>Page {number}')


def inside(inner, outer, slack=1):
    return (inner.x >= outer.x - slack and inner.y >= outer.y - slack
            and inner.x + inner.width <= outer.x + outer.width + slack
            and inner.y + inner.height <= outer.y + outer.height + slack)
# The plates of the browser's named colours (ui/NamedColors.cpp): light, dark and private.
PLATES = {'light': (0xf7, 0xf7, 0xf8), 'dark': (0x2a, 0x2a, 0x2d), 'private': (0x33, 0x31, 0x3d)}


def near(a, b, slack=6):
    return all(abs(x - y) <= slack for x, y in zip(a, b))


class Look(OneDesktop):
    pages = PAGES

    def patch(self, desk, app, node, left, top, width, height):
        """Pixel rows of a rectangle given relative to the node's top-left corner."""
        x, y = app.origin(node)
        return desk.pixels(x + left, y + top, width, height)

    def assert_plate(self, rows, scheme, what):
        colours = {pixel for row in rows for pixel in row}
        self.assertFalse(any(near(c, MAGENTA, 60) for c in colours), f'the page shows through the {what} ({scheme})')
        common = max(colours, key=lambda c: sum(row.count(c) for row in rows))
        self.assertTrue(near(common, PLATES[scheme]), f'the {what} stands on {common}, not the {scheme} plate')

    def check_palette(self, desk, app, scheme):
        app.press('ctrl+t')
        field = app.wait_for('text', 'Search or enter address')
        app.type('Magenta')
        results = until('the palette rows', lambda: app.find('list', 'Results'))
        row = app.wait_for('list item', 'Magenta', within=results)
        time.sleep(0.5)
        desk.screenshot(f'look-palette-{scheme}')
        extents = field.get_extents(0)
        # The field's right end holds no text: only the plate.
        self.assert_plate(self.patch(desk, app, field, extents.width - 50, 4, 40, extents.height - 8), scheme,
                          'palette')
        box = row.get_extents(0)
        backdrop, ink, ratio = text_contrast(self.patch(desk, app, row, 0, 0, min(box.width, 300), box.height))
        self.assertGreaterEqual(ratio, 4.5, f'palette row text {ink} on {backdrop} ({scheme})')
        app.press('Escape')
        app.wait_gone('list', 'Results')

    def check_find_bar(self, desk, app, scheme):
        app.press('ctrl+f')
        field = app.wait_for('text', 'Find on page')
        app.type('magenta')
        time.sleep(0.5)
        desk.screenshot(f'look-find-{scheme}')
        extents = field.get_extents(0)
        self.assert_plate(self.patch(desk, app, field, extents.width - 30, 3, 20, extents.height - 6), scheme,
                          'find bar')
        backdrop, ink, ratio = text_contrast(self.patch(desk, app, field, 0, 0, min(extents.width, 120),
                                                        extents.height))
        self.assertGreaterEqual(ratio, 4.5, f'find bar text {ink} on {backdrop} ({scheme})')
        app.press('Escape')

    def test_overlays_are_opaque_and_readable_in_light_dark_and_private_windows(self):
        desk = self.desk
        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                desk.write_settings({'theme': scheme})
                app = self.launch([self.server.url('/magenta')], profile=f'look-{scheme}')
                app.wait_for('list item', 'Magenta')
                time.sleep(1.0)
                self.check_palette(desk, app, scheme)
                self.check_find_bar(desk, app, scheme)
                if scheme == 'light':
                    app.press('ctrl+shift+n')
                    until('a private window', lambda: len(app.windows()) >= 2)
                    time.sleep(1.0)
                    app.press('ctrl+t')
                    app.type(self.server.url('/magenta'))
                    app.press('Return')
                    until('the private tab', lambda: len(app.find_all('list item', 'Magenta')) >= 2)
                    time.sleep(1.0)
                    self.check_palette(desk, app, 'private')
                    self.check_find_bar(desk, app, 'private')
                self.assertEqual(app.quit(), 0, app.output())

    def test_a_long_title_leaves_the_sidebar_its_width(self):
        desk = self.desk
        if True:
            app = self.launch([self.server.url('/short')], profile='look-long')
            short = app.wait_for('list item', 'Short')
            time.sleep(0.5)
            before = short.get_extents(0).width
            app.open_tab(self.server.url('/long'), LONG_TITLE)
            time.sleep(1.0)
            desk.screenshot('look-long-title')
            rows = app.find_all('list item', LONG_TITLE) + app.find_all('list item', 'Short')
            widths = {row.get_extents(0).width for row in rows}
            self.assertEqual(widths, {before}, 'every tab row keeps the column width')
            self.assertLess(before, 400)
            self.assertEqual(app.quit(), 0, app.output())


    def test_tabs_on_top_keep_new_tab_and_the_current_chip_in_sight_and_turn_with_the_wheel(self):
        desk = self.desk
        desk.write_settings({'theme': 'light', 'layout': 'top'})
        app = self.launch([self.server.url(f'/p{n}') for n in range(12)], profile='look-top')
        names = [f'Page number {n} of the docs' for n in range(12)]
        app.wait_for(None, names[0])
        until('every chip', lambda: all(app.find(None, name, shown=False) for name in names))
        time.sleep(1.0)
        desk.screenshot('look-top-last')
        window = app.window().get_extents(0)
        plus = app.wait_for('push button', 'New tab').get_extents(0)
        self.assertTrue(inside(plus, window), 'New tab is in the window')
        # The last tab opened is the current one, and its chip shows whole.
        current = app.find(None, names[-1]).get_extents(0)
        self.assertLessEqual(current.x + current.width, plus.x, 'the current chip ends before New tab')
        app.press('ctrl+1')
        until('the first chip shown', lambda: app.find(None, names[0]).get_extents(0).x >= 0)
        time.sleep(0.5)
        first = app.find(None, names[0]).get_extents(0)
        self.assertLess(first.x + first.width, plus.x, 'the row scrolled back to the first chip')
        before = app.find(None, names[1]).get_extents(0).x
        app.scroll(app.find(None, names[1]), clicks=4, down=True)
        until('the row to turn', lambda: app.find(None, names[1], shown=False).get_extents(0).x < before - 50)
        desk.screenshot('look-top-wheel')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_assistant_keeps_its_width_and_the_end_of_a_long_answer_in_reach(self):
        desk = self.desk
        desk.write_settings({'theme': 'light', 'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        app = self.launch([self.server.url('/doc')], profile='look-ai')
        app.wait_for('list item', 'Docs')
        app.press('ctrl+j')
        app.wait_for('text', 'Ask about this page', contains=True)
        panel = app.wait_for(None, 'Vimek AI')
        time.sleep(0.5)
        self.assertEqual(panel.get_extents(0).width, 360, 'the panel at rest')
        app.type('/')
        app.wait_for('push button', '/summarize', contains=True)
        time.sleep(0.5)
        self.assertEqual(panel.get_extents(0).width, 360, 'with the skills listed')
        app.press('BackSpace')
        app.type('Compare the options')
        app.press('Return')
        last = app.wait_for('push button', 'What does verbose print?')
        time.sleep(1.0)
        self.assertEqual(panel.get_extents(0).width, 360, 'with a table in the answer')
        # The wheel over the answer reaches its end: the follow-ups show inside the panel.
        area = panel.get_extents(0)
        app.hover(panel)
        for _ in range(10):
            if inside(last.get_extents(0), area):
                break
            desk.xdotool('click', '--repeat', '10', '--delay', '30', '5')
            time.sleep(0.3)
        desk.screenshot('look-ai-end')
        self.assertTrue(inside(last.get_extents(0), area), 'the last follow-up can be scrolled to')
        self.assertEqual(app.quit(), 0, app.output())
        self.assertNotIn('Expect overlapping widgets', app.output())

    def test_a_whole_page_capture_shows_its_card_in_the_corner_and_no_wait_message(self):
        desk = self.desk
        desk.write_settings({'theme': 'light'})
        app = self.launch([self.server.url('/doc')], profile='look-capture')
        app.wait_for('list item', 'Docs')
        time.sleep(0.5)
        app.press('ctrl+alt+shift+4')
        app.wait_for(None, 'Capture an Area')
        app.press('space')
        app.wait_for('label', 'Copied to the clipboard')
        time.sleep(0.5)
        desk.screenshot('look-capture-card')
        card = app.find('label', 'Copied to the clipboard').get_parent()
        while card and app.find('push button', 'Save…', within=card) is None:
            card = card.get_parent()
        box, window = card.get_extents(0), app.window().get_extents(0)
        self.assertLess(box.width, 420, 'the card is a card, not a bar')
        self.assertGreater(box.x, window.x + window.width / 2, 'it sits at the right')
        self.assertIsNone(app.find('label', 'Capturing the whole page…'), 'the wait message went')
        self.assertEqual(app.quit(), 0, app.output())


    def test_the_tidy_panel_shows_every_proposed_folder_whole(self):
        desk = self.desk
        desk.write_settings({'theme': 'light'})
        urls = [self.server.url(f'/p{n}') for n in range(4)]
        urls += [self.server.url(f'/p{n}').replace('127.0.0.1', 'localhost') for n in range(4, 9)]
        app = self.launch(urls, profile='look-tidy')
        app.wait_for('list item', 'Page number 8 of the docs')
        app.press('ctrl+k')
        app.wait_for('text', 'Search or enter address')
        app.type('Tidy Tabs')
        row = app.wait_for('list item', 'Tidy Tabs', within=app.find('list', 'Results'))
        app.hover(row)
        app.press('Return')
        panel = until('the tidy panel', lambda: app.window('Tidy Tabs'))
        app.wait_for('label', 'Tidy 9 tabs into 2 folders', within=panel)
        time.sleep(1.0)
        desk.screenshot('look-tidy')
        area = panel.get_extents(0)
        for n in range(9):
            label = app.find('label', f'Page number {n} of the docs', within=panel, shown=False)
            self.assertTrue(label and inside(label.get_extents(0), area), f'tab {n} shows in the panel')
        self.assertEqual(app.quit(), 0, app.output())


    def test_the_library_reads_in_both_schemes_and_its_sidebar_keeps_its_width(self):
        desk = self.desk
        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                desk.write_settings({'theme': scheme})
                app = self.launch([self.server.url('/long')], profile=f'look-library-{scheme}')
                app.wait_for('list item', LONG_TITLE)
                app.press('ctrl+h')
                library = until('the Library', lambda: app.window('Library'))
                widths = {}
                for section in ('Downloads', 'Reading List', 'Bookmarks', 'History'):
                    app.click(app.wait_for(None, section, within=library))
                    time.sleep(0.6)
                    widths[section] = app.find(None, 'Downloads', within=library).get_extents(0).width
                desk.screenshot(f'look-library-{scheme}')
                self.assertEqual(len(set(widths.values())), 1, widths)
                row = app.find(None, 'Bookmarks', within=library)
                box = row.get_extents(0)
                backdrop, ink, ratio = text_contrast(self.patch(desk, app, row, 0, 0, min(box.width, 120), box.height))
                self.assertGreaterEqual(ratio, 4.5, f'Library text {ink} on {backdrop} ({scheme})')
                self.assertEqual(app.quit(), 0, app.output())

if __name__ == '__main__':
    e2e_main()
