"""What hovering a tab row shows stays away from its menu: the pointer comes to a background
row and rests there until its tooltip and preview card show, then right-clicks it. The menu
then stands alone, also near the bottom of the column, where it opens above the pointer and
leaves the pointer over the row; once it closes, resting on the row shows the tooltip again."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# Enough tabs that the last rows are at the bottom of the column.
FILLERS = 22
PAGES = {'/first': '<title>First page</title><p>first', '/last': '<title>Last page</title><p>last'}
PAGES.update({f'/p{i}': f'<title>Page {i}</title><p>{i}' for i in range(FILLERS)})


def surfaces(app):
    """The program's X surfaces on screen: its window, and each popup, tooltip or menu."""
    return app.desktop.shown_windows('--pid', str(app.pid))


def approach(desk, start, end, steps=12):
    """Moves the real pointer from `start` to `end` in small steps, as a hand does."""
    (x0, y0), (x1, y1) = start, end
    desk.xdotool('mousemove', '--sync', str(x0), str(y0))
    time.sleep(0.2)
    for i in range(1, steps + 1):
        desk.xdotool('mousemove', str(x0 + (x1 - x0) * i // steps), str(y0 + (y1 - y0) * i // steps))
        time.sleep(0.03)


def differing(before, after):
    """How many pixels of two equal-sized grabs differ clearly."""
    return sum(1 for row_a, row_b in zip(before, after) for a, b in zip(row_a, row_b)
               if max(abs(p - q) for p, q in zip(a, b)) > 40)


class TabRowHover(unittest.TestCase):
    def test_a_right_click_after_resting_on_a_row_shows_the_menu_alone(self):
        urls = ['/first'] + [f'/p{i}' for i in range(FILLERS)] + ['/last']
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url(u) for u in urls])
            # The last tab opened is the current one and has a preview; a click on the row
            # above leaves it behind, so its row shows the card when the pointer rests on it.
            last = app.wait_for('list item', 'Last page', seconds=90)
            until('every tab to load', lambda: len(server.paths()) >= len(urls), 60)
            time.sleep(1.0)
            neighbour = f'Page {FILLERS - 1}'
            app.click(app.wait_for('list item', neighbour))
            until('the row above to be selected', lambda: app.selected_names() == [neighbour])
            last = app.wait_for('list item', 'Last page')
            left, top = app.origin(last)
            box = last.get_extents(0)
            x, y = app.center(last)
            window_bottom = app.origin(app.window())[1] + app.window().get_extents(0).height
            self.assertGreater(y, window_bottom - 200, 'the row is not near the bottom of the column')
            # Beside the row, where the card stands, and below it, where the tooltip does.
            beside = (left + box.width + 4, max(0, y - 120), 300, 240)
            below = (left + 30, top + box.height + 4, 180, 50)
            away = (x + 700, y - 300)

            desk.xdotool('mousemove', '--sync', str(away[0]), str(away[1]))
            time.sleep(1.0)
            calm = [desk.pixels(*beside), desk.pixels(*below)]

            approach(desk, away, (x, y))
            time.sleep(1.5)
            until('the card and the tooltip beside the row', lambda: len(surfaces(app)) == 3, 10)
            rest = [desk.pixels(*beside), desk.pixels(*below)]
            self.assertGreater(differing(calm[0], rest[0]), 2000, 'the card does not show beside the row')
            self.assertGreater(differing(calm[1], rest[1]), 1000, 'the tooltip does not show below the row')

            desk.xdotool('click', '3')
            app.wait_menu()
            # Long enough for a tooltip and the card to come back, had the row let them.
            time.sleep(1.5)
            desk.screenshot('tab_row_menu_alone')
            self.assertEqual(len(surfaces(app)), 2, 'a tooltip or the card stands beside the menu')
            menu = [desk.pixels(*beside), desk.pixels(*below)]
            self.assertLess(differing(calm[0], menu[0]), 50, 'the card stands beside the menu')
            self.assertLess(differing(calm[1], menu[1]), 50, 'the tooltip stands below the menu')

            # Once the menu is gone, resting on the row shows its tooltip again.
            app.press('Escape')
            until('the menu to close', lambda: len(surfaces(app)) == 1, 10)
            approach(desk, away, (x, y))
            time.sleep(1.5)
            until('the tooltip to come back', lambda: len(surfaces(app)) >= 2, 10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
