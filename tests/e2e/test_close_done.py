"""Close Tabs I'm Done With: a second copy of a page is offered, archived with the panel's
button and brought back by the toast's Undo; with more copies than the panel has room for,
each can still be seen and reached."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

PAGES = {'/copy': '<title>Copied page</title><p>copy', '/here': '<title>Here</title><p>here'}


def open_panel(app):
    app.click(app.wait_for('list item', 'Here'))
    app.press('ctrl+k')
    app.wait_for('text', 'Search or enter address')
    app.type('Close Tabs')
    row = app.wait_for('list item', "Close Tabs I'm Done With", within=app.find('list', 'Results'))
    app.hover(row)
    app.press('Return')
    return until('the close-done panel', lambda: app.window("Close Tabs I'm Done With"))


class CloseDone(unittest.TestCase):
    def test_a_copy_is_archived_and_comes_back(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/copy'), server.url('/copy'), server.url('/here')])
            tabs = lambda: app.find('list', 'Tabs')
            until('three tabs', lambda: len(app.find_all('list item', within=tabs())) == 3)
            panel = open_panel(app)
            app.wait_for('label', 'Same page as \u201cCopied page\u201d', within=panel)
            app.click(app.wait_for('push button', 'Archive 1 Tab', within=panel))
            app.wait_for('label', 'Archived 1 tab', contains=True)
            until('two tabs', lambda: len(app.find_all('list item', within=tabs())) == 2)
            app.click(app.wait_for('push button', 'Undo'))
            until('the copy back', lambda: len(app.find_all('list item', 'Copied page', within=tabs())) == 2)
            self.assertEqual(app.quit(), 0, app.output())

    # Each size is a desktop, and a test process has one: ctest runs these cases apart.
    def test_six_copies_at_half_a_laptop_screen(self):
        self.check_six_copies(640, 480)

    def test_six_copies_at_a_full_hd_screen(self):
        self.check_six_copies(1920, 1080)

    def check_six_copies(self, width, height):
        """Every proposed tab is in sight, or the list shows a scroll bar at rest and scrolls
        to it; the panel's buttons stay on the screen."""
        copies = 6
        with PageServer(PAGES) as server, Desktop(size=(width, height)) as desk:
            app = desk.launch([server.url('/copy')] * (copies + 1) + [server.url('/here')])
            until('every tab', lambda: len(app.find_all('list item', within=app.find('list', 'Tabs'))) == copies + 2)
            wid = desk.shown_windows('--pid', str(app.pid), '--name', '^Vimek$')[-1]
            desk.xdotool('windowsize', wid, str(width), str(height))
            panel = open_panel(app)
            archive = app.wait_for('push button', f'Archive {copies} Tabs', within=panel)
            # The pointer rests away from the panel, where a scroll bar that shows only
            # under it would be hidden.
            desk.xdotool('mousemove', '--sync', str(width - 5), str(height - 5))
            time.sleep(2.0)
            desk.screenshot(f'close-done-{width}')
            x, y = app.origin(archive)
            self.assertLessEqual(y + archive.get_extents(Atspi.CoordType.WINDOW).height, height,
                                 'the panel\'s buttons are below the screen')
            switches = until('the rows', lambda: len(s := app.find_all('check box', 'Copied page', within=panel))
                             == copies and s)
            # The list ends above the buttons; a row lower than that is out of sight.
            end = archive.get_extents(Atspi.CoordType.WINDOW).y - 8

            def out_of_sight():
                return [s for s in switches if (b := s.get_extents(Atspi.CoordType.WINDOW)).y + b.height > end]
            if out_of_sight():
                bar = app.find('scroll bar', within=panel)
                self.assertIsNotNone(bar, f'{len(out_of_sight())} rows out of sight and no scroll bar')
                box = bar.get_extents(Atspi.CoordType.WINDOW)
                bx, by = app.origin(bar)
                # Its slider stands out grey on the light panel; an overlay indicator at rest is
                # at most a faint line.
                slider = sum(1 for row in desk.pixels(bx, by, box.width, box.height) for p in row if max(p) < 150)
                self.assertGreater(slider, 100, f'{len(out_of_sight())} rows out of sight and the scroll bar '
                                   f'is not drawn ({slider} slider pixels)')
                app.scroll(switches[0], clicks=10)
                until('the last row scrolled into sight', lambda: not out_of_sight())
            app.click(switches[-1])
            app.wait_for('push button', f'Archive {copies - 1} Tabs', within=panel)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
