"""The menus shown offer no item that reaches nothing: walked with keys, as a keyboard user would."""

import unittest

from vimek_e2e import Desktop, e2e_main, until

# Items whose features are not built yet; none may show.
LEFT_OUT = {'Downloads…', 'Float the Video'}


class Menus(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)

    def walk(self, app):
        """The names of the focused menu items, pressing Down until the walk comes round."""
        names = []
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
        app.click(button)
        until('the menu to open', lambda: (f := app.focused()) and f.get_role_name() == 'menu item')

    def test_the_column_menu_and_the_main_menu_hold_only_working_items(self):
        app = self.desk.launch()
        self.addCleanup(app.kill)
        more = app.wait_for('push button', 'More')
        self.open_menu(app, more)
        self.assertEqual(self.walk(app), ['Make It Yours…', 'Fold the Column', 'Tabs on Top', "Clear Today's Tabs", 'Bring Arc Over',
                                          'Downloads…', 'Settings…'])
        app.press('Escape')

        # The window's main menu is its only menu button besides the column's "More".
        buttons = [b for b in app.find_all('push button') if b.get_name() != 'More'
                   and ('MenuButton' in b.get_name() or 'menu' in b.get_name().lower())]
        self.assertTrue(buttons, 'the main menu button')
        main = buttons[0]
        self.open_menu(app, main)
        titles = self.walk(app)
        self.assertEqual(titles, ['Vimek', 'File', 'Edit', 'View', 'History', 'Bookmarks', 'Tabs', 'Develop', 'Window',
                                  'Help'])
        app.press('Escape')
        shown = []
        for index, title in enumerate(titles):
            self.open_menu(app, main)
            for _ in range(index):
                app.press('Down')
            until(f'"{title}"', lambda: app.focused().get_name() == title, 5)
            # The submenu opens on its own title, which leads back; the walk leaves it out.
            app.press('Return', 'Down')
            until(f'the {title} menu', lambda: app.focused().get_name() != title, 5)
            items = [name for name in self.walk(app) if name != title]
            self.assertTrue(items, title)
            shown += items
            app.press('Escape')
            app.press('Escape')
        for name in LEFT_OUT:
            self.assertNotIn(name, shown)
        for name in ('Settings…', 'Reload', 'Stop', 'Back', 'Forward', 'Next Tab', "Clear Today's Tabs", 'Quit Vimek',
                     'Save Page As…', 'Print…', 'Copy Page as Markdown', 'Reading Mode', 'Hide Something on This Page',
                     'View Source', 'Split View', 'Paste and Go', 'Bookmark This Page', 'Share as QR Code',
                     'User Agent: Chrome', 'Passwords', 'Reload Without Cache'):
            self.assertIn(name, shown)
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
