"""A window without tabs shows the start page, whose rows open what they name; Ctrl+Shift+B
shows the bookmarks bar, whose links and folder menus open their pages."""

import json
import time
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/alpha': '<title>Alpha page</title><p>alpha',
    '/bravo': '<title>Bravo page</title><p>bravo',
    '/charlie': '<title>Charlie page</title><p>charlie',
}


def link(url, title):
    return {'id': str(uuid.uuid4()).upper(), 'title': title, 'url': url}


class StartPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGES).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, profile, history=None, bookmarks=None):
        folder = self.desk.scratch / 'data' / profile
        folder.mkdir(parents=True, exist_ok=True)
        if history is not None:
            (folder / 'history.json').write_text(json.dumps(history))
        if bookmarks is not None:
            (folder / 'bookmarks.json').write_text(json.dumps(bookmarks))
        # Each test starts with the bar off, whatever the one before switched.
        self.desk.write_settings({'welcomed': True})
        app = self.desk.launch([], extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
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
        app.wait_for('menu item', 'Charlie')
        self.assertIsNotNone(app.find('menu item', 'Open All in Tabs'))
        # The harness places the pointer in browser windows only: the menu is walked with keys.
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
        until('the link menu to take the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Open in New Tab')
        app.press('Down')
        until('Delete to be chosen', lambda: (f := app.focused()) and f.get_name() == 'Delete')
        app.press('Return')
        app.wait_for('label', 'All bookmarks (0)')
        until('the link to leave the file', lambda: 'Bravo' not in stored.read_text())
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
