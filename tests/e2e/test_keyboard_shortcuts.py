"""Ctrl+/ opens the Keyboard Shortcuts window, which lists the main menu's keys (the numbered
tabs and spaces folded into one row each), finds a shortcut as the user types, says when
nothing matches, and goes away with Esc and Ctrl+/."""

import unittest

from vimek_e2e import Desktop, e2e_main


class KeyboardShortcuts(unittest.TestCase):
    def test_the_window_lists_the_menus_keys_and_searches_them(self):
        with Desktop() as desk:
            app = desk.launch()
            app.wait_for('push button', 'New tab')
            app.press('ctrl+slash')
            window = app.wait_for('frame', 'Keyboard Shortcuts')
            app.wait_for('label', 'Tab 1–9', within=window)
            app.wait_for('label', 'Ctrl+1–9', within=window)
            app.wait_for('label', 'Space 1–9', within=window)
            app.wait_for('label', 'Alt+1–9', within=window)
            app.wait_for('label', 'Keyboard Shortcuts', within=window)
            self.assertIsNone(app.find('label', 'Save Page As…', within=window), 'no ellipsis in the list')
            app.wait_for('label', 'Save Page As', within=window)

            app.type('reload')
            app.wait_for('label', 'Reload', within=window)
            app.wait_gone('label', 'Tab 1–9', within=window)
            app.type('zz')
            app.wait_for('label', 'No shortcut matches “reloadzz”.', within=window)

            # Esc first empties the search, then closes the window.
            app.press('Escape')
            app.wait_for('label', 'Tab 1–9', within=window)
            app.press('Escape')
            app.wait_gone('frame', 'Keyboard Shortcuts')
            app.press('ctrl+slash')
            window = app.wait_for('frame', 'Keyboard Shortcuts')
            app.wait_for('label', 'Tab 1–9', within=window)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
