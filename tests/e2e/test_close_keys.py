"""Escape and Ctrl+W close the browser's own windows that are not browser windows: the floating
panels, the About window (reached with F10, which opens the main menu) and the mini window.
The browser window behind keeps its tabs."""

import time

from vimek_e2e import OneDesktop, e2e_main, until


def page(title):
    return f'<title>{title}</title><p>{title}'


PAGES = {'/a': page('Alpha'), '/b': page('Beta'), '/c': page('Gamma'), '/little': page('Little')}

# What the palette finds, the row it shows, the window that opens, and the key that closes it.
PANELS = [
    ('Show Downloads', 'Show Downloads', 'Downloads', 'Escape'),
    ('Privacy Report', 'Privacy Report', 'Privacy Report', 'ctrl+w'),
    ('Air Traffic', 'Air Traffic Control', 'Air Traffic Control', 'Escape'),
    ('Tidy Tabs', 'Tidy Tabs', 'Tidy Tabs', 'Escape'),
    ('Close Tabs', "Close Tabs I'm Done With", "Close Tabs I'm Done With", 'ctrl+w'),
]


class CloseKeys(OneDesktop):
    pages = PAGES

    def tabs(self, app):
        return len(app.find_all('list item', within=app.find('list', 'Tabs')))

    def closes(self, app, title, key):
        window = until(f'the {title} window', lambda: app.window(title), 15)
        app.focus_window(window)
        time.sleep(0.3)
        app.press(key)
        until(f'{key} to close {title}', lambda: app.window(title) is None, 10)

    def test_escape_and_ctrl_w_close_panels_the_about_window_and_the_mini_window(self):
        urls = [self.server.url(p).replace('127.0.0.1', 'localhost') for p in ('/a', '/b', '/c', '/a')]
        self.desk.write_settings({'welcomed': True, 'externalLinks': 'little'})
        app = self.launch(urls)
        until('four tabs', lambda: self.tabs(app) == 4)
        # From a tab with no copy, the second Alpha is one to close.
        app.click(app.wait_for('list item', 'Gamma'))
        for query, row, title, key in PANELS:
            with self.subTest(title):
                app.focus_window()
                app.press('ctrl+k')
                app.wait_for('text', 'Search or enter address')
                app.type(query)
                app.hover(app.wait_for('list item', row, within=app.find('list', 'Results')))
                app.press('Return')
                self.closes(app, title, key)
        self.assertEqual(self.tabs(app), 4, 'a key closed a tab behind a panel')

        # F10 opens the main menu; Vimek › About Vimek, then Escape.
        app.focus_window()
        app.press('F10')
        app.wait_menu()
        app.press('Down')
        until('"Vimek"', lambda: (f := app.focused()) is not None and f.get_name() == 'Vimek', 10)
        app.press('Return')
        app.choose_menu_item('About Vimek')
        self.closes(app, 'About Vimek', 'Escape')

        # A "little" link from another application opens a mini window; Ctrl+W closes it.
        handed = self.desk.launch([self.server.url('/little')])
        until('the hand-over to end', lambda: handed.process.poll() is not None, 30)
        self.closes(app, 'Little', 'ctrl+w')
        self.assertEqual(self.tabs(app), 4, 'a key closed a tab behind a window')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
