"""Bookmarks at the sizes a long-time user brings along: imports of 10,000 links from a file
and from Chromium, a folder of 10,000, a bar of 60 and of 10,000, a rename among 3,000 and a
Library of 1,500 visits and 2,000 bookmarks. Each profile is written by the small generator
below before the program starts; the outcome is read from the window, the profile's files
and the log."""

import json
import time
import uuid

from vimek_e2e import Atspi, OneDesktop, e2e_main, until

NOW = time.time() - 978307200  # seconds since 2001, the stores' reference date
SCREEN_WIDTH = 1400  # the harness's display


def link(n, title=None, scheme='https'):
    return {'id': str(uuid.uuid4()).upper(), 'title': title or f'Site {n}', 'url': f'{scheme}://site-{n}.example/'}


def folder(title, children):
    return {'id': str(uuid.uuid4()).upper(), 'title': title, 'children': children}


def links_in(nodes):
    """Every link of a stored tree, depth first."""
    found = []
    for node in nodes:
        if 'url' in node:
            found.append(node)
        found.extend(links_in(node.get('children') or []))
    return found


def user_tree():
    """About 10,000 bookmarks as a long-time user keeps them: 100 on the bar, then 50
    folders of 100 and one folder of 5,000."""
    tree = [link(n) for n in range(100)]
    tree += [folder(f'Folder {f}', [link(1000 + f * 100 + n) for n in range(100)]) for f in range(50)]
    tree.append(folder('Everything else', [link(10000 + n) for n in range(5000)]))
    return tree


def bookmarks_file(count, left_out=()):
    """An HTML bookmarks file as browsers export it: `count` links, every tenth one with its
    scheme in capitals as Vimek may have written it, and the `left_out` addresses."""
    lines = ['<!DOCTYPE NETSCAPE-Bookmark-file-1>', '<TITLE>Bookmarks</TITLE>', '<H1>Bookmarks</H1>', '<DL><p>']
    for n in range(count):
        scheme = 'HTTPS' if n % 10 == 0 else 'https'
        lines.append(f'    <DT><A HREF="{scheme}://site-{n}.example/" ADD_DATE="1">Site {n}</A>')
    for address in left_out:
        lines.append(f'    <DT><A HREF="{address}">Not a page</A>')
    lines.append('</DL><p>')
    return '\n'.join(lines) + '\n'


def chromium_bookmarks(count):
    """A Chromium Bookmarks file whose bar holds one folder of `count` links."""
    children = [{'type': 'url', 'name': f'Site {n}', 'url': f'https://site-{n}.example/'} for n in range(count)]
    return {'roots': {'bookmark_bar': {'children': [{'type': 'folder', 'name': 'Everything', 'children': children}]}}}


def answers_within(seconds, what, probe):
    """Polls `probe` until it gives something true, counting the time its questions to the
    program wait for an answer: a window that is busy with the work fails here."""
    start = time.monotonic()
    value = until(what, probe, seconds)
    if time.monotonic() - start > seconds:
        raise AssertionError(f'the window took {time.monotonic() - start:.1f} s to answer for {what}')
    return value


def screen_width_of(node):
    return node.get_extents(Atspi.CoordType.SCREEN).width


class BookmarksAtSize(OneDesktop):
    def start(self, bookmarks=None, history=None, settings=None):
        """The program on a fresh profile holding `bookmarks` and `history`, on its start page."""
        profile = self.id().rsplit('.', 1)[-1]
        folder_path = self.desk.scratch / 'data' / profile
        folder_path.mkdir(parents=True, exist_ok=True)
        if bookmarks is not None:
            (folder_path / 'bookmarks.json').write_text(json.dumps(bookmarks))
        if history is not None:
            (folder_path / 'history.json').write_text(json.dumps(history))
        app = self.launch([], settings={'welcomed': True, **(settings or {})}, profile=profile)
        app.wait_for('text', 'Search or enter address')
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')
        return app

    def stored(self):
        return json.loads((self.profile / 'bookmarks.json').read_text())

    def open_bookmark_settings(self, app):
        app.press('ctrl+comma')
        app.click(app.wait_for('push button', 'Bookmarks'))
        return app.wait_for('label', 'All bookmarks', contains=True)

    def import_menu(self, app, item):
        app.click(app.wait_for(None, 'Import…'))
        app.wait_menu()
        app.focus_menu_item(item)
        app.press('Return')

    def assert_no_lost_rows(self, app):
        faults = [line for line in app.output().splitlines() if 'Finalizing' in line and 'still has children' in line]
        self.assertEqual(faults, [], 'rows went with their menus still attached')

    def test_an_html_import_of_ten_thousand_links_is_kept_shown_and_counted(self):
        left_out = ['ftp://files.example/', 'file:///etc/hosts', 'javascript:alert(1)']
        source = self.desk.scratch / 'Exported.html'
        source.write_text(bookmarks_file(10000, left_out))
        app = self.start()
        self.open_bookmark_settings(app)
        self.import_menu(app, 'Bookmarks File (.html)…')
        until('the file chooser', lambda: app.window('Import Bookmarks'))
        app.press('ctrl+l')
        app.type(str(source))
        app.press('Return')
        app.wait_for('label', "Imported 10000 bookmarks. 3 bookmarks that aren't web addresses were left out.")
        app.wait_for('label', 'All bookmarks (10000)')
        # The window answers at once: the tree's first rows are there to read.
        app.wait_for(None, 'Site 0', seconds=5)
        self.assertEqual(app.quit(seconds=10), 0, app.output())
        urls = [node['url'] for node in links_in(self.stored())]
        self.assertEqual(len(urls), 10000)
        self.assertIn('HTTPS://site-0.example/', urls, 'a capitalised scheme comes back')
        self.assert_no_lost_rows(app)

    def test_a_chromium_import_of_one_folder_of_ten_thousand_is_kept(self):
        profile = self.desk.scratch / 'config' / 'chromium' / 'Default'
        profile.mkdir(parents=True, exist_ok=True)
        (profile / 'Bookmarks').write_text(json.dumps(chromium_bookmarks(10000)))
        app = self.start()
        self.open_bookmark_settings(app)
        self.import_menu(app, 'Chromium')
        app.wait_for('label', 'Imported 10000 bookmarks from Chromium.')
        app.wait_for('label', 'All bookmarks (10000)', seconds=5)
        self.assertEqual(app.quit(seconds=10), 0, app.output())
        self.assertEqual(len(links_in(self.stored())), 10000)

    def test_a_folder_of_ten_thousand_on_the_shown_bar_opens_a_usable_window(self):
        everything = folder('Everything', [link(n) for n in range(10000)])
        app = self.start(bookmarks=[everything], settings={'showBookmarksBar': True})
        app.click(app.wait_for('push button', 'Everything', seconds=10))
        app.wait_for('list item', 'Site 0', seconds=5)
        # The menu makes the rows in view, not one for every link.
        rows = app.find_all('list item', 'Site ', contains=True)
        self.assertLess(len(rows), 200)
        self.assertEqual(app.unnamed_controls(), [], 'every entry of the menu has a name')
        # The keyboard walks it as a menu, and Return opens the chosen link.
        until('the menu to take the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Site 0')
        app.press('Down')
        until('the next link to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Site 1')
        self.desk.screenshot('bookmarks-bar-folder-of-ten-thousand')
        app.press('Escape')
        self.assertEqual(app.quit(seconds=10), 0, app.output())
        self.assertEqual(len(links_in(self.stored())), 10000)

    def test_a_long_bar_keeps_the_window_and_its_saved_size_within_the_screen(self):
        for count in (60, 10000):
            with self.subTest(count=count):
                tree = [link(n, f'Bookmark number {n} with a longer title') for n in range(count)]
                app = self.start(bookmarks=tree, settings={'showBookmarksBar': True})
                app.wait_for('push button', 'Bookmark number 0 with a longer title', seconds=10)
                more = app.wait_for('push button', 'More bookmarks')
                self.assertLessEqual(screen_width_of(app.window()), SCREEN_WIDTH)
                # What does not fit is in the overflow menu, down to the last.
                app.click(more)
                until('the overflow menu to take the keyboard', lambda: (f := app.focused())
                      and f.get_role_name() == 'list item')
                app.press('End')
                last = f'Bookmark number {count - 1} with a longer title'
                until('the last bookmark in the overflow menu', lambda: (f := app.focused()) and f.get_name() == last)
                self.desk.screenshot(f'bookmarks-bar-overflow-{count}')
                app.press('Escape')
                self.assertEqual(app.quit(seconds=10), 0, app.output())
                frame = json.loads((self.desk.config / 'settings.json').read_text()).get('VimekMain', {})
                self.assertLessEqual(frame.get('width', 0), SCREEN_WIDTH, frame)

        # A size saved by an older run, wider than the screen, opens within it.
        self.desk.write_settings({'welcomed': True, 'VimekMain': {'width': 2472, 'height': 880}})
        app = self.launch([])
        app.wait_for('text', 'Search or enter address')
        self.assertLessEqual(screen_width_of(app.window()), SCREEN_WIDTH)
        self.assertEqual(app.quit(seconds=10), 0, app.output())

    def test_a_rename_among_ten_thousand_answers_each_key_and_survives_quit(self):
        tree = user_tree()
        app = self.start(bookmarks=tree)
        self.open_bookmark_settings(app)
        field = app.wait_for('text', 'Bookmark title')
        self.assertEqual(app.text_in(field), 'Site 0')
        app.click(field)
        app.press('End')
        app.type('xyz')
        # Each key shows at once: the field is read back while the rename is still unwritten.
        answers_within(5, 'the typed title', lambda: app.text_in(field) == 'Site 0xyz')
        self.desk.screenshot('bookmark-settings-tree-at-size')
        # Quit straight after typing, before the pause: what was typed is kept.
        self.assertEqual(app.quit(seconds=10), 0, app.output())
        titles = [node['title'] for node in links_in(self.stored())]
        self.assertEqual(titles[0], 'Site 0xyz')
        self.assertEqual(len(titles), len(links_in(tree)))

    def test_the_library_switches_sections_and_leaves_no_row_behind(self):
        history = {}
        for n in range(1500):
            url = f'https://visited-{n}.example/'
            history[url] = {'url': url, 'title': f'Visited {n}', 'visits': 1, 'last': NOW - 60 * (n + 1)}
        tree = [folder(f'Folder {f}', [link(f * 100 + n) for n in range(100)]) for f in range(20)]
        app = self.start(bookmarks=tree, history=history)
        app.press('ctrl+h')
        library = until('the Library', lambda: app.window('Library'))
        app.wait_for('list item', 'Visited 0', within=library)
        bookmarks = app.wait_for(None, 'Bookmarks', within=library)
        history_button = app.wait_for(None, 'History', within=library)
        for _ in range(5):
            app.click(bookmarks)
            app.wait_for('list item', 'Site 0', within=library, seconds=10)
            app.click(history_button)
            app.wait_for('list item', 'Visited 0', within=library, seconds=10)
        self.assertLess(len(app.find_all('list item', within=library)), 300, 'only the rows in view are made')
        self.desk.screenshot('library-history-at-size')
        self.assertEqual(app.quit(seconds=10), 0, app.output())
        self.assert_no_lost_rows(app)


if __name__ == '__main__':
    e2e_main()
