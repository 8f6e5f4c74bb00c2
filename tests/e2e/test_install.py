"""The installed program finds its shipped files in its own prefix, and says so when one is
missing: in the log, once, and on the About card. Without the compiled list it opens its
window at once and says that pages are not protected until the list is compiled."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

import vimek_e2e
from vimek_e2e import Desktop, PageServer, e2e_main, until
from test_content_blocking import BLOCKED_HOST, OTHER_HOST, launch_on_page, serve_page


def focused_on(app, name):
    node = app.focused()
    return node is not None and node.get_name() == name


def open_about(app):
    """Menu, then Vimek, then About Vimek. The menu's popover is a surface of its own, whose
    extents the pointer cannot reach, so its items are chosen with the keys."""
    app.click(app.wait_for('push button', 'Main Menu'))
    app.wait_for('menu item', 'Vimek')
    # The menu opens with no item chosen; the first Down chooses the first.
    app.press('Down')
    until('the Vimek item to have the focus', lambda: focused_on(app, 'Vimek'), 10)
    app.press('Return')
    app.wait_for('menu item', 'About Vimek')
    # The submenu opens on its own title, which leads back; its first item is below.
    app.press('Down')
    until('the About item to have the focus', lambda: focused_on(app, 'About Vimek'), 10)
    app.press('Return')
    until('the About window', lambda: app.window('About Vimek'), 15)


class Installed(unittest.TestCase):
    def setUp(self):
        build = pathlib.Path(vimek_e2e.program_path()).resolve().parents[1]
        self.prefix = pathlib.Path(tempfile.mkdtemp(prefix='vimek-install-'))
        self.addCleanup(shutil.rmtree, self.prefix, True)
        installed = subprocess.run(['cmake', '--install', str(build), '--prefix', str(self.prefix)],
                                   capture_output=True, text=True, timeout=120)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        # The harness starts whatever VIMEK_PROGRAM names: here, the installed copy.
        saved = os.environ.get('VIMEK_PROGRAM')
        os.environ['VIMEK_PROGRAM'] = str(self.prefix / 'bin' / 'vimek')
        self.addCleanup(lambda: os.environ.__setitem__('VIMEK_PROGRAM', saved) if saved
                        else os.environ.pop('VIMEK_PROGRAM', None))

    def test_the_installed_program_blocks_with_its_own_files_and_reports_a_missing_one(self):
        shared = self.prefix / 'share' / 'vimek'
        for name in ('adblock.json', 'adblock.NOTICE.txt', 'ContentFilters'):
            self.assertTrue((shared / name).exists(), name)
        self.assertTrue((self.prefix / 'share' / 'applications' / 'org.vimek.Browser.desktop').exists())
        self.assertTrue((self.prefix / 'share' / 'icons' / 'hicolor' / '512x512' / 'apps' / 'org.vimek.Browser.png').exists())
        self.assertTrue((self.prefix / 'share' / 'dbus-1' / 'services' / 'org.vimek.Browser.service').exists())

        with PageServer() as server, Desktop() as desk:
            serve_page(server)
            app, hosts = launch_on_page(desk, server)
            self.assertIn(OTHER_HOST, hosts, 'the engine did not go through the proxy')
            self.assertNotIn(BLOCKED_HOST, hosts, app.output())
            self.assertEqual(app.quit(), 0, app.output())

            # Without its list, the installed program does not fall back on the build tree's.
            rules = shared / 'adblock.json'
            rules.rename(self.prefix / 'adblock.json')
            again = desk.launch()
            open_about(again)
            again.wait_for('label', 'Content blocking is off: list missing.')
            self.assertEqual(again.output().count('adblock.json is missing'), 1, again.output())
            self.assertEqual(again.quit(), 0, again.output())

            # With the list but neither a compiled one nor the shipped store, the program
            # compiles the list while its window is up, and says that pages are not protected
            # until then. (When the card shows it depends on how fast the list compiles.)
            (self.prefix / 'adblock.json').rename(rules)
            shutil.rmtree(shared / 'ContentFilters')
            shutil.rmtree(desk.profile / 'ContentFilters')
            third = desk.launch()
            until('the list to be compiled', lambda: 'content blocking is on' in third.output(), 120)
            log = third.output()
            self.assertLess(log.find('pages loaded before then are not protected'),
                            log.find('content blocking is on'), log)
            self.assertNotEqual(log.find('pages loaded before then are not protected'), -1, log)
            open_about(third)
            self.assertIsNone(third.find('label', 'Not protected yet: blocking is starting.'))
            self.assertEqual(third.quit(), 0, third.output())


if __name__ == '__main__':
    e2e_main()
