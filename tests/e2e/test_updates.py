"""The update check as the user starts it: the About card's button and Help › Check for
Updates… say "Checking…" while the feed answers, then what it said; a newer version also
shows as a toast. The quiet check at launch reads the feed only a day after the last one."""

import json
import threading
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


def focused_on(app, name):
    node = app.focused()
    return node is not None and node.get_name() == name


def choose(app, menu, item, menus_before):
    """Main Menu, then `menu` (after `menus_before` other titles), then `item`, with keys:
    items inside popovers report positions the pointer cannot use."""
    app.click(app.wait_for('push button', 'Main Menu'))
    # The menu opens with no item chosen; the first Down chooses the first.
    app.wait_menu()
    app.press('Down')
    until('the Vimek item to have the focus', lambda: focused_on(app, 'Vimek'), 10)
    for _ in range(menus_before):
        app.press('Down')
    until(f'the {menu} item to have the focus', lambda: focused_on(app, menu), 10)
    app.press('Return')
    app.wait_for('menu item', item)
    # The submenu opens on its own title, which leads back; its items are below.
    for _ in range(5):
        app.press('Down')
        if until(f'an item of {menu} to have the focus', lambda: focused_on(app, item) or app.focused(), 10) \
                and focused_on(app, item):
            break
    until(f'the {item} item to have the focus', lambda: focused_on(app, item), 10)
    app.press('Return')


class Feed:
    """A feed that answers only when released, so that "Checking…" can be seen."""

    def __init__(self, version, url='https://updates.example/vimek.tar'):
        self.version = version
        self.url = url
        self.release = threading.Event()
        self.release.set()

    def __call__(self, handler):
        self.release.wait(30)
        body = json.dumps({'version': self.version, 'url': self.url})
        return (200, {'Content-Type': 'application/json'}, body)


class Updates(unittest.TestCase):
    # One desktop per test process: the accessibility bus is the process's.
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)

    def test_the_card_and_the_help_menu_check_and_say_what_they_found(self):
        feed = Feed('9.0')
        with PageServer({'/feed.json': feed}) as server:
            desk = self.desk
            desk.write_settings({'welcomed': True, 'updateFeedURL': server.url('/feed.json'),
                                 'updateLastChecked': time.time() - 86400 + 600})
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('push button', 'Main Menu')
            choose(app, 'Vimek', 'About Vimek', 0)
            until('the About window', lambda: app.window('About Vimek'), 15)
            about = app.window('About Vimek')
            app.wait_for('label', 'Version 0.1.0', within=about)
            self.assertEqual(server.paths(), [], 'the launch check ran within a day of the last')

            feed.release.clear()
            app.click(app.wait_for('push button', 'Check for Updates', within=about))
            app.wait_for('label', 'Checking…', within=about)
            feed.release.set()
            app.wait_for('label', 'Vimek 9.0 is ready.', within=about)
            # The toast goes to the browser window.
            browser = next(w for w in app.windows() if w.get_name() != 'About Vimek')
            app.wait_for('label', 'Vimek 9.0 is ready.', within=browser)

            feed.version = '0.1.0'
            feed.release.clear()
            app.focus_window(browser)
            choose(app, 'Help', 'Check for Updates…', 9)
            app.wait_for('label', 'Checking…', within=app.window('About Vimek'))
            feed.release.set()
            app.wait_for('label', 'You have the latest version (0.1.0).', within=app.window('About Vimek'))
            self.assertEqual(server.paths(), ['/feed.json', '/feed.json'])
            self.assertEqual(app.quit(), 0, app.output())
            stamp = json.loads((desk.config / 'settings.json').read_text())['updateLastChecked']
            self.assertAlmostEqual(stamp, time.time(), delta=120)

    def test_a_download_that_is_not_https_is_refused_and_says_so(self):
        refused = "The update feed offers a download that isn't secure (not https), so Vimek won't use it."
        with PageServer({'/feed.json': Feed('9.0', 'http://updates.example/vimek.tar')}) as server:
            desk = self.desk
            desk.write_settings({'welcomed': True, 'updateFeedURL': server.url('/feed.json'),
                                 'updateLastChecked': time.time() - 600})
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('push button', 'Main Menu')
            choose(app, 'Help', 'Check for Updates…', 9)
            until('the About window', lambda: app.window('About Vimek'), 15)
            app.wait_for('label', refused, within=app.window('About Vimek'))
            self.assertIsNone(app.find('label', 'Vimek 9.0 is ready.'))
            self.assertEqual(app.quit(), 0, app.output())

    def test_the_quiet_check_at_launch_runs_a_day_after_the_last(self):
        # (Within the day, ten minutes before it is up, the test above sees no request before
        # its own.)
        with PageServer({'/feed.json': Feed('0.1.0')}) as server:
            desk = self.desk
            desk.write_settings({'welcomed': True, 'updateFeedURL': server.url('/feed.json'),
                                 'updateLastChecked': time.time() - 86401})
            app = desk.launch()
            self.addCleanup(app.kill)
            until('the launch check', lambda: server.paths() == ['/feed.json'], 30)
            app.wait_for('push button', 'Main Menu')
            self.assertEqual(app.quit(), 0, app.output())
            stamp = json.loads((desk.config / 'settings.json').read_text())['updateLastChecked']
            self.assertAlmostEqual(stamp, time.time(), delta=120)


if __name__ == '__main__':
    e2e_main()
