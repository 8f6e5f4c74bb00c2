"""A bookmarks file nested 3,000 folders deep, brought in through Settings › Bookmarks › Import…:
the tree's indentation stops growing a few levels down, so the page, its Import…, Export… and
Add Folder buttons and every row down to the deepest folder stay within the window."""

import time

from vimek_e2e import Atspi, OneDesktop, e2e_main, until

# The profile and the import menu are reached as the other bookmark tests reach them; the
# module is imported whole, so that its own tests are not run again here.
import test_bookmarks_at_size as bookmarks


def deep_bookmarks_file(levels):
    """An HTML bookmarks file of `levels` folders, each inside the one before, with a link in
    each of them."""
    lines = ['<!DOCTYPE NETSCAPE-Bookmark-file-1>', '<TITLE>Bookmarks</TITLE>', '<H1>Bookmarks</H1>']
    for n in range(levels):
        lines.append(f'<DL><p><DT><H3>Level {n}</H3>')
        lines.append(f'<DT><A HREF="https://level-{n}.example/">Link at level {n}</A>')
    lines.append('<DL><p></DL><p>' + '</DL><p>' * levels)
    return '\n'.join(lines) + '\n'


def deepest_folder(titles):
    """The deepest level among the titles of folders ("Level 12") and links ("Link at level 12")."""
    return max((int(title.split()[-1]) for title in titles if title and 'evel ' in title), default=-1)


class DeepBookmarks(OneDesktop):
    def test_a_tree_three_thousand_levels_deep_keeps_the_page_within_the_window(self):
        source = self.desk.scratch / 'Deep.html'
        source.write_text(deep_bookmarks_file(3000))
        app = bookmarks.BookmarksAtSize.start(self)
        bookmarks.BookmarksAtSize.open_bookmark_settings(self, app)
        width = app.window('Vimek').get_extents(Atspi.CoordType.WINDOW).width
        bookmarks.BookmarksAtSize.import_menu(self, app, 'Bookmarks File (.html)…')
        until('the file chooser', lambda: app.window('Import Bookmarks'))
        app.press('ctrl+l')
        app.type(str(source))
        app.press('Return')
        app.wait_for('label', 'Imported', contains=True, seconds=60)
        tree = app.wait_for('list', 'Bookmarks')
        # The deepest rows are made only once they are scrolled to: the whole tree is
        # scrolled through, and the page holds the window's width all the way down.
        # On a loaded machine the same number of rounds went less deep (82 levels in one run),
        # so the scrolling goes on for a bounded time rather than a fixed number of rounds.
        seen = set()
        deadline = time.monotonic() + 150
        while True:
            seen.update(app.text_in(row) for row in app.find_all('text', 'Folder title', within=tree))
            if deepest_folder(seen) >= 90 or time.monotonic() > deadline:
                break
            app.scroll(tree, clicks=25)
        time.sleep(0.5)
        self.assert_within(app, width)
        self.assertGreaterEqual(deepest_folder(seen), 90, 'the tree shows its deepest folders')
        self.desk.screenshot('bookmarks-three-thousand-levels')

        # Half a laptop screen: the deep rows give up their indentation before the page
        # grows past the window.
        wid = self.desk.shown_windows('--pid', str(app.pid), '--name', '^Vimek$')[-1]
        self.desk.xdotool('windowsize', wid, '640', '480')
        time.sleep(1.0)
        # The page scrolls down to the tree, which still stands at its deepest folders.
        app.scroll(app.wait_for(None, 'Export…'), clicks=15)
        time.sleep(0.5)
        self.desk.screenshot('bookmarks-three-thousand-levels-640')
        frame = app.window('Vimek').get_extents(Atspi.CoordType.WINDOW)
        self.assertLessEqual(frame.width, 640, 'the page lays the window out wider than shown')
        for control in ('Import…', 'Export…', 'Add Folder'):
            box = app.wait_for(None, control).get_extents(Atspi.CoordType.WINDOW)
            self.assertLessEqual(box.x + box.width, frame.width, f'{control} lies outside the window')
        shown = self.desk.xdotool('getwindowgeometry', '--shell', wid)
        self.assertIn('WIDTH=640\n', shown, 'the window grew')
        self.assertEqual(app.quit(seconds=10), 0, app.output())

    def assert_within(self, app, width):
        """Import…, Export…, Add Folder and every row shown lie within `width`."""
        tree = app.wait_for('list', 'Bookmarks')
        for control in ('Import…', 'Export…', 'Add Folder'):
            box = app.wait_for(None, control).get_extents(Atspi.CoordType.WINDOW)
            self.assertLessEqual(box.x + box.width, width, f'{control} lies outside the window')
        for row in self.rows_on_screen(app, app.window('Vimek').get_extents(Atspi.CoordType.WINDOW).height):
            box = row.get_extents(Atspi.CoordType.WINDOW)
            self.assertLessEqual(box.x + box.width, width, f'the row of {app.text_in(row)} lies outside the window')

    def rows_on_screen(self, app, height):
        """The rows shown within the tree's own scrolled view and the window's height:
        rows the list keeps out of view are laid out again only once they come back."""
        tree = app.wait_for('list', 'Bookmarks')
        view = tree.get_parent().get_extents(Atspi.CoordType.WINDOW)
        top, bottom = max(0, view.y), min(height, view.y + view.height)
        rows = app.find_all('text', 'Folder title', within=tree) + app.find_all('text', 'Bookmark title', within=tree)
        return [row for row in rows if top <= (box := row.get_extents(Atspi.CoordType.WINDOW)).y + box.height // 2 < bottom]


if __name__ == '__main__':
    e2e_main()
