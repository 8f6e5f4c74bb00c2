"""Tabs on top in a window 700 points wide: the strip keeps room for the tab chips beside the
pill, the current tab's chip shows from its start, and the wheel brings another chip into view that a
click selects."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, has_state, until

COUNT = 6
PAGES = {f'/p{i}': f'<title>Page number {i}</title><p>Page {i}' for i in range(COUNT)}


class NarrowTabsOnTop(unittest.TestCase):
    def test_a_700_point_window_shows_and_selects_chips(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            desk.write_settings({'layout': 'top'})
            app = desk.launch([server.url(f'/p{i}') for i in range(COUNT)])
            names = [f'Page number {i}' for i in range(COUNT)]
            until('every chip', lambda: all(app.find(None, name, shown=False) for name in names))
            wid = desk.shown_windows('--pid', str(app.pid))[-1]
            desk.xdotool('windowsize', wid, '700', '500')
            time.sleep(1.5)
            desk.screenshot('narrow-top-700')
            window = app.window().get_extents(Atspi.CoordType.WINDOW)
            pill = app.wait_for('push button', 'New tab').get_extents(Atspi.CoordType.WINDOW)

            def whole(name):
                """The chip's start, its icon and title, stands in the row before New tab."""
                node = app.find(None, name)
                box = node.get_extents(Atspi.CoordType.WINDOW) if node else None
                return box is not None and box.x >= 0 and min(box.x + box.width, pill.x) - box.x >= 100

            self.assertLessEqual(window.width, 700)
            until('the current chip to show whole', lambda: whole(names[-1]), 10)

            # The wheel over the row turns it back to an earlier chip, and a click selects it.
            app.scroll(app.find(None, names[-1]), clicks=6, down=False)
            earlier = until('an earlier chip in view', lambda: next(
                (name for name in names[:-1] if whole(name)), None), 10)
            chip = app.find(None, earlier)
            app.click(chip)
            until(f'{earlier} to be selected', lambda: has_state(app.find(None, earlier), 'selected'), 10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
