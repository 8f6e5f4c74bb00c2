"""The menus shown offer no item that reaches nothing: walked with keys, as a keyboard user would."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# Items whose features are not built yet; none may show.
LEFT_OUT = {'Downloads…', 'Open Link in New Tab', 'Peek at Link', 'Float the Video'}
TITLES = ['Vimek', 'File', 'Edit', 'View', 'History', 'Bookmarks', 'Tabs', 'Develop', 'Window', 'Help']


class Menus(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)

    def walk(self, app):
        """The names of the focused menu items, pressing Down until the walk comes round. A
        menu opens with no item chosen: the first Down chooses its first item."""
        names = []
        if app.wait_menu().get_role_name() == 'menu':
            app.press('Down')
        until('a menu item to have the keyboard', lambda: (f := app.focused()) and f.get_role_name() == 'menu item')
        while True:
            name = app.focused().get_name()
            if names and name == names[0]:
                return names
            names.append(name)
            self.assertLess(len(names), 60, names)
            before = name
            app.press('Down')
            until('the next item', lambda: (f := app.focused()) and f.get_name() != before, 5)

    def open_menu(self, app, button):
        """Opens the menu with a click; the first Down then chooses its first item."""
        app.click(button)
        self.assertEqual(app.wait_menu().get_role_name(), 'menu', 'the menu opened with an item chosen')

    def main_menu(self, app):
        """The window's main menu button, its only menu button besides the column's "More"."""
        buttons = [b for b in app.find_all('push button') if b.get_name() != 'More'
                   and ('MenuButton' in b.get_name() or 'menu' in b.get_name().lower())]
        self.assertTrue(buttons, 'the main menu button')
        return buttons[0]

    def walk_menus(self, wanted):
        """The items of the main menu's submenus named in `wanted`, each walked with keys."""
        app = self.desk.launch()
        self.addCleanup(app.kill)
        app.wait_for('push button', 'More')
        main = self.main_menu(app)
        self.open_menu(app, main)
        titles = self.walk(app)
        self.assertEqual(titles, TITLES)
        app.press('Escape')
        shown = []
        for title in wanted:
            self.open_menu(app, main)
            for _ in range(titles.index(title) + 1):
                app.press('Down')
            until(f'"{title}"', lambda: (f := app.focused()) is not None and f.get_name() == title, 10)
            # The submenu opens on its own title, which leads back; the walk leaves it out.
            app.press('Return', 'Down')
            until(f'the {title} menu', lambda: (f := app.focused()) is not None and f.get_name() != title, 10)
            items = [name for name in self.walk(app) if name != title]
            self.assertTrue(items, title)
            shown += items
            app.press('Escape')
            app.press('Escape')
        for name in LEFT_OUT:
            self.assertNotIn(name, shown)
        self.assertEqual(app.quit(), 0, app.output())
        return shown

    # The main menu's submenus are walked in four groups, each in a program of its own, so
    # that the groups can run side by side.
    def test_the_column_menu_and_the_main_menu_hold_only_working_items(self):
        app = self.desk.launch()
        self.addCleanup(app.kill)
        more = app.wait_for('push button', 'More')
        self.open_menu(app, more)
        self.assertEqual(self.walk(app), ['Make It Yours…', 'Fold the Column', 'Tabs on Top', "Clear Today's Tabs", 'Bring Arc Over',
                                          'Downloads…', 'Settings…'])
        app.press('Escape')
        self.open_menu(app, self.main_menu(app))
        self.assertEqual(self.walk(app), TITLES)
        app.press('Escape')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_vimek_file_and_history_menus(self):
        shown = self.walk_menus(['Vimek', 'File', 'History'])
        for name in ('Settings…', 'Quit Vimek', 'Save Page As…', 'Print…', 'Back', 'Forward'):
            self.assertIn(name, shown)

    def test_the_edit_develop_and_window_menus(self):
        shown = self.walk_menus(['Edit', 'Develop', 'Window'])
        for name in ('Copy Page as Markdown', 'Paste and Go', 'View Source', 'Reload Without Cache', 'User Agent: Chrome'):
            self.assertIn(name, shown)

    def test_the_view_and_help_menus(self):
        shown = self.walk_menus(['View', 'Help'])
        for name in ('Reload', 'Stop', 'Reading Mode', 'Hide Something on This Page', 'Split View'):
            self.assertIn(name, shown)

    def test_the_bookmarks_and_tabs_menus(self):
        shown = self.walk_menus(['Bookmarks', 'Tabs'])
        for name in ('Bookmark This Page', 'Passwords', 'Share as QR Code', 'Next Tab', "Clear Today's Tabs"):
            self.assertIn(name, shown)

    def main_menu_item(self, app, menu, item):
        """Opens the window's main menu, goes down to `menu`, opens it and chooses `item`."""
        self.open_menu(app, app.wait_for('push button', 'Main Menu'))
        app.press('Down')
        for _ in range(12):
            if app.focused().get_name() == menu:
                break
            app.press('Down')
        until(f'"{menu}"', lambda: app.focused().get_name() == menu, 5)
        app.press('Return')
        app.choose_menu_item(item, steps=40)

    def test_passwords_reload_without_cache_and_a_refused_default_reach_the_user(self):
        with PageServer({'/page': '<title>Plain page</title><p>Hello'}) as server:
            app = self.desk.launch([server.url('/page')])
            self.addCleanup(app.kill)
            app.wait_for('list item', 'Plain page')

            before = len(server.requests)
            self.main_menu_item(app, 'Develop', 'Reload Without Cache')
            again = until('the page to load again', lambda: [
                r for r in server.requests[before:] if r['path'] == '/page'])
            self.assertIn('no-cache', again[-1]['headers'].get('Cache-Control', '') +
                          again[-1]['headers'].get('Pragma', ''))

            self.main_menu_item(app, 'Bookmarks', 'Passwords')
            app.wait_for('check box', 'Offer to save passwords')

            # The desktop has no entry for this build, so it cannot make it the default.
            app.press('Escape')
            self.main_menu_item(app, 'Vimek', 'Make Vimek the Default Browser…')
            app.wait_for('label', "Vimek couldn't become the default browser: its desktop entry isn't installed.")
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
