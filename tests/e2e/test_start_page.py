"""A window without tabs shows the start page, whose rows open what they name and whose tiles
and tip cards grow under the pointer; Ctrl+Shift+B shows the bookmarks bar, whose links and
folder menus open their pages."""

import json
import time
import uuid

from vimek_e2e import Atspi, OneDesktop, e2e_main, until

PAGES = {
    '/alpha': '<title>Alpha page</title><p>alpha',
    '/bravo': '<title>Bravo page</title><p>bravo',
    '/charlie': '<title>Charlie page</title><p>charlie',
}


def ink_size(desk, node, origin):
    """The width and height of what `node`, whose top-left corner is at `origin` on screen,
    draws: the box around every pixel that differs from the page at its corner."""
    extents = node.get_extents(Atspi.CoordType.WINDOW)
    # Room around the node for what grows past its edges.
    pad = 4
    rows = desk.pixels(origin[0] - pad, origin[1] - pad, extents.width + 2 * pad, extents.height + 2 * pad)
    page = rows[0][0]
    xs, ys = [], []
    for r, row in enumerate(rows):
        for c, colour in enumerate(row):
            if max(abs(a - b) for a, b in zip(colour, page)) > 6:
                xs.append(c)
                ys.append(r)
    return (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if xs else (0, 0)


def link(url, title):
    return {'id': str(uuid.uuid4()).upper(), 'title': title, 'url': url}


class StartPage(OneDesktop):
    pages = PAGES

    def launch(self, profile, history=None, bookmarks=None):
        folder = self.desk.scratch / 'data' / profile
        folder.mkdir(parents=True, exist_ok=True)
        if history is not None:
            (folder / 'history.json').write_text(json.dumps(history))
        if bookmarks is not None:
            (folder / 'bookmarks.json').write_text(json.dumps(bookmarks))
        # Each test starts with the bar off, whatever the one before switched.
        app = super().launch([], settings={'welcomed': True}, profile=profile)
        # The empty window asks what to open; Escape leaves the start page under it.
        app.wait_for('text', 'Search or enter address')
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')
        return app

    def loaded(self, path):
        return path in self.server.paths()

    def test_a_row_of_the_start_page_opens_its_site_in_the_window(self):
        alpha = self.server.url('/alpha')
        app = self.launch('start', history={alpha: {'url': alpha, 'title': 'Alpha page', 'visits': 5,
                                                    'last': 800000000.0}})
        # The history is read in the background; the page lists it once it is in.
        tile = app.wait_for('push button', 'Alpha page')
        self.assertIsNotNone(app.find('push button', 'Search or enter an address'))
        self.assertIsNone(app.find('push button', 'Bring Arc over'), 'tips only in a fresh window')
        app.click(tile)
        until('the page to load', lambda: self.loaded('/alpha'))
        app.wait_for('list item', 'Alpha page')
        app.wait_gone('push button', 'Search or enter an address')
        self.assertEqual(app.quit(), 0, app.output())

    def assert_grows_under_the_pointer(self, app, node, scale):
        """Hovers `node` near its bottom-left corner, clear of what it draws and with room below
        for a tooltip, and waits until it is drawn `scale` times its size, then until it is back
        at rest once the pointer left."""
        origin = app.origin(node)
        height = node.get_extents(Atspi.CoordType.WINDOW).height
        self.desk.xdotool('mousemove', '--sync', '5', '5')
        rest = ink_size(self.desk, node, origin)
        self.assertGreater(rest[0], 40)
        self.desk.xdotool('mousemove', '--sync', str(origin[0] + 3), str(origin[1] + height - 2))

        def grown():
            w, h = ink_size(self.desk, node, origin)
            # Within a pixel and a half each way of the scaled size (edges are blended).
            return abs(w - rest[0] * scale) <= 1.5 and abs(h - rest[1] * scale) <= 1.5
        until(f'the hovered {node.get_name()} to grow {scale}×', grown, 20, interval=0.3)
        self.desk.xdotool('mousemove', '--sync', '5', '5')
        until(f'{node.get_name()} to come back to rest', lambda: ink_size(self.desk, node, origin) == rest, 20,
              interval=0.3)

    def test_tiles_and_tip_cards_grow_under_the_pointer(self):
        alpha = self.server.url('/alpha')
        # A long title fills the tile's width, so the growth spans pixels enough to see.
        app = self.launch('grow', history={alpha: {'url': alpha, 'title': 'Alpha page with a rather long name',
                                                   'visits': 5, 'last': 800000000.0}})
        tile = app.wait_for('push button', 'Alpha page with a rather long name')
        # A tile is its icon over its title, whatever room the page has below.
        self.assertLess(tile.get_extents(Atspi.CoordType.WINDOW).height, 100)
        self.assert_grows_under_the_pointer(app, tile, 1.04)
        self.assertEqual(app.quit(), 0, app.output())

        app = self.launch('grow-fresh')
        self.assert_grows_under_the_pointer(app, app.wait_for('push button', 'Pin a site'), 1.02)
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_glance_tip_opens_the_glance_settings(self):
        app = self.launch('glance')
        app.click(app.wait_for('push button', 'Glance at links'))
        app.wait_for('label', 'Open a link in Glance with')
        app.wait_gone('push button', 'Pin a site')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_bookmarks_bar_opens_its_links_and_folder_menus(self):
        bravo, charlie = self.server.url('/bravo'), self.server.url('/charlie')
        folder = {'id': str(uuid.uuid4()).upper(), 'title': 'Reading', 'children': [link(charlie, 'Charlie')]}
        app = self.launch('bar', bookmarks=[link(bravo, 'Bravo'), folder])
        # A fresh window's start page offers the tips and lists the bookmarks.
        app.wait_for('push button', 'Pin a site')
        app.wait_for('push button', 'Charlie')
        self.assertIsNone(app.find('push button', 'Reading'), 'no bar until it is switched on')

        app.press('ctrl+shift+b')
        folder_button = app.wait_for('push button', 'Reading')
        bar_links = [b for b in app.find_all('push button', 'Bravo')]
        self.assertEqual(len(bar_links), 2, 'one link on the bar, one on the start page')
        # The bar is above the page: the higher of the two.
        bar_link = min(bar_links, key=lambda b: app.origin(b)[1])
        app.click(bar_link)
        until('the bar link to load', lambda: self.loaded('/bravo'))
        app.wait_for('list item', 'Bravo page')

        app.click(folder_button)
        app.wait_for('list item', 'Charlie')
        self.assertIsNotNone(app.find('push button', 'Open All in Tabs'))
        # The harness places the pointer in browser windows only: the menu is walked with keys.
        # A folder's menu is a list that opens with its first entry shown chosen.
        until('the menu to take the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Charlie')
        app.press('Return')
        until('the folder link to load', lambda: self.loaded('/charlie'))
        app.wait_for('list item', 'Charlie page')
        # A folder menu's link opens in the current tab.
        app.wait_gone('list item', 'Bravo page')
        # Ctrl held, a bar link opens in a new tab beside it.
        app.click(bar_link, modifiers='ctrl')
        app.wait_for('list item', 'Bravo page')
        self.assertIsNotNone(app.find('list item', 'Charlie page'))

        app.press('ctrl+shift+b')
        app.wait_gone('push button', 'Reading')
        self.assertEqual(app.quit(), 0, app.output())
        settings = json.loads((self.desk.config / 'settings.json').read_text())
        self.assertIs(settings.get('showBookmarksBar'), False)

    def test_the_address_pill_star_bookmarks_the_page_and_stays_lit(self):
        profile = 'star'
        self.desk.write_settings({'welcomed': True})
        app = self.desk.launch([self.server.url('/alpha')], extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
        app.wait_for('list item', 'Alpha page')
        self.assertIsNone(app.find('push button', 'Bookmark'), 'at rest the star is away')
        app.hover(app.wait_for('push button', 'Address:', contains=True))
        app.click(app.wait_for('push button', 'Bookmark'))
        stored = self.desk.scratch / 'data' / profile / 'bookmarks.json'
        until('the bookmark to be written',
              lambda: stored.exists() and self.server.url('/alpha') in stored.read_text())
        # Away from the pill, the star of a bookmarked page stays.
        self.desk.xdotool('mousemove', '--sync', '700', '700')
        star = app.wait_for('push button', 'Remove bookmark')
        app.click(star)
        until('the bookmark to be removed', lambda: self.server.url('/alpha') not in stored.read_text())
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_bars_manage_button_opens_the_bookmark_settings_where_a_full_folder_asks_first(self):
        bravo, charlie = self.server.url('/bravo'), self.server.url('/charlie')
        folder = {'id': str(uuid.uuid4()).upper(), 'title': 'Reading', 'children': [link(charlie, 'Charlie')]}
        app = self.launch('manage', bookmarks=[link(bravo, 'Bravo'), folder])
        app.wait_for('push button', 'Pin a site')
        app.press('ctrl+shift+b')
        app.click(app.wait_for('push button', 'Manage bookmarks'))
        app.wait_for('label', 'All bookmarks (2)')

        app.click(app.wait_for('push button', 'Delete Reading'))
        app.wait_for('label', 'Delete \u201cReading\u201d?')
        app.click(app.wait_for('push button', 'Cancel'))
        app.wait_gone('label', 'Delete \u201cReading\u201d?')
        self.assertIsNotNone(app.find('label', 'All bookmarks (2)'), 'Cancel keeps the folder')

        app.click(app.wait_for('push button', 'Delete Reading'))
        app.click(app.wait_for('push button', 'Delete Folder'))
        app.wait_for('label', 'All bookmarks (1)')
        stored = self.desk.scratch / 'data' / 'manage' / 'bookmarks.json'
        until('the folder to leave the file', lambda: 'Reading' not in stored.read_text())
        # The bar follows the store.
        until('the bar to lose the folder',
              lambda: not any(app.origin(b)[1] < 120 for b in app.find_all('push button', 'Reading')))

        # A bar link's own menu deletes just that link.
        app.click(app.wait_for('push button', 'Bravo'), button=3)
        app.wait_menu()
        app.press('Down')
        until('the link menu to take the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Open in New Tab')
        app.press('Down')
        until('Delete to be chosen', lambda: (f := app.focused()) and f.get_name() == 'Delete')
        app.press('Return')
        app.wait_for('label', 'All bookmarks (0)')
        until('the link to leave the file', lambda: 'Bravo' not in stored.read_text())
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
