"""A sidebar tab dragged onto the page with the real pointer opens beside the current tab; the
divider drags and steps within its limits; the pages never reload on the way."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# Each load counts itself into the title, so a reload would show as "One 2".
COUNTING = ("<title>{name}</title><script>sessionStorage.n = (+(sessionStorage.n || 0)) + 1;"
            "document.title = '{name} ' + sessionStorage.n;</script><body><h1>{name}</h1>")
PAGES = {'/one': COUNTING.format(name='One'), '/two': COUNTING.format(name='Two')}


class SplitView(unittest.TestCase):
    def drag(self, app, start, points, release=True):
        """A real press at `start`, moves through `points` in small steps, and a release."""
        x, y = start
        app.desktop.xdotool('mousemove', '--sync', str(x), str(y))
        app.desktop.xdotool('mousedown', '1')
        for tx, ty in points:
            for step in range(1, 11):
                app.desktop.xdotool('mousemove', '--sync', str(x + (tx - x) * step // 10),
                                    str(y + (ty - y) * step // 10))
                time.sleep(0.03)
            x, y = tx, ty
        time.sleep(0.4)
        if release:
            app.desktop.xdotool('mouseup', '1')

    def laid_out(self, divider, percent, what):
        """The divider's strip once it stands at `percent` of the panes, where `what` puts it.
        Its value changes with the share at once, its place only at the window's next layout,
        which a loaded machine holds back: a press aimed from the place read in between lands
        on a page."""
        panes = divider.get_parent()

        def placed():
            if divider.get_description() != f'{percent} percent':
                return None
            box = panes.get_extents(Atspi.CoordType.WINDOW)
            strip = divider.get_extents(Atspi.CoordType.WINDOW)
            wanted = box.x + (box.width - strip.width) * percent / 100
            return strip if abs(strip.x - wanted) <= 1 else None

        return until(f'{what}: the divider at {percent} percent, laid out there', placed, 10)

    def test_a_tab_dropped_on_the_page_opens_beside_it(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two')])
            one = app.wait_for('list item', 'One 1')
            two = app.wait_for('list item', 'Two 1')
            until('the second tab to be current', lambda: app.selected_names() == ['Two 1'])
            tabs = app.wait_for('list', 'Tabs')
            window = app.window()
            wx, wy = app.origin(window)
            extents = window.get_extents(0)
            lx, ly = app.origin(tabs)
            page_left = lx + tabs.get_extents(0).width + 12
            page_right = wx + extents.width - 12
            page_y = wy + extents.height // 2
            left_zone = (page_left + (page_right - page_left) // 4, page_y)
            right_zone = (page_left + 3 * (page_right - page_left) // 4, page_y)

            # The current tab of a window without a split has nothing to go beside.
            self.drag(app, app.center(two), [left_zone], release=False)
            self.assertIsNone(app.find(name='Open on the left'))
            app.desktop.xdotool('mouseup', '1')
            time.sleep(0.5)
            self.assertIsNone(app.find('separator', 'Split divider'))

            # Let go anywhere but on a zone and the zones go.
            self.drag(app, app.center(one), [right_zone], release=False)
            app.wait_for(name='Open on the left', seconds=10)
            app.wait_for(name='Open on the right', seconds=10)
            app.desktop.xdotool('mousemove', '--sync', *map(str, app.center(tabs)))
            time.sleep(0.3)
            app.desktop.xdotool('mouseup', '1')
            app.wait_gone(name='Open on the left', seconds=10)
            self.assertIsNone(app.find('separator', 'Split divider'))

            # Dropped on the left zone, the first tab shows in the left pane.
            self.drag(app, app.center(one), [right_zone, left_zone])
            divider = app.wait_for('separator', 'Split divider', seconds=10)
            app.wait_gone(name='Open on the left', seconds=10)
            self.assertEqual(divider.get_description(), '50 percent')
            self.laid_out(divider, 50, 'the drop')
            dx, dy = app.center(divider)
            self.assertLess(abs(dx - (page_left + page_right) // 2), 40)
            app.desktop.xdotool('mousemove', '--sync', str(left_zone[0]), str(left_zone[1]))
            app.wait_for('push button', 'Close One 1 pane', seconds=10)
            app.desktop.xdotool('mousemove', '--sync', str(right_zone[0]), str(right_zone[1]))
            app.wait_for('push button', 'Close Two 1 pane', seconds=10)
            app.wait_gone('push button', 'Close One 1 pane', seconds=10)
            self.assertEqual(app.selected_names(), ['Two 1'])

            # A press where an arrow key has just moved the strip is a click of its own, however
            # soon it follows the first: counted by where they fall on the strip, which moved,
            # the two would be a double-click and even the panes again.
            strip = divider.get_extents(Atspi.CoordType.WINDOW)
            panes = divider.get_parent().get_extents(Atspi.CoordType.WINDOW)
            sx, sy = app.origin(divider)
            step = round((panes.width - strip.width) * 0.55) - round((panes.width - strip.width) * 0.5)
            y = sy + strip.height // 3
            app.desktop.xdotool('mousemove', '--sync', str(sx + 2), str(y), 'click', '1', 'key', 'Right', 'sleep', '0.2',
                                'mousemove', '--sync', str(sx + step + 2), str(y), 'click', '1')
            self.laid_out(divider, 55, 'a click just after a step')
            self.assertEqual(app.selected_names(), ['Two 1'])
            dx, dy = app.center(divider)

            # The divider follows the pointer, within a fifth of the width from either edge.
            self.drag(app, (dx, dy), [(wx + extents.width - 4, dy)])
            self.laid_out(divider, 80, 'the divider to stop at its right limit')
            dx, dy = app.center(divider)
            self.drag(app, (dx, dy), [(wx + 4, dy)])
            self.laid_out(divider, 20, 'the divider to stop at its left limit')
            dx, dy = app.center(divider)
            self.assertLess(dx, (page_left + page_right) // 2)
            app.click(divider)
            app.press('Right', 'Right')
            until('two steps right', lambda: divider.get_description() == '30 percent', 10)
            app.press('Left')
            # The whole strip is the divider's: a double-click on its leftmost column evens
            # the panes, and goes to neither page.
            strip = self.laid_out(divider, 25, 'a step back')
            self.assertEqual(strip.width, 8)
            app.click(divider, count=2, point=(strip.x, strip.y + strip.height // 2))
            self.laid_out(divider, 50, 'half and half again')
            self.assertEqual(app.selected_names(), ['Two 1'], 'the press went to the left page')
            self.drag(app, (app.origin(divider)[0] + 1, dy), [(wx + extents.width - 4, dy)])
            self.laid_out(divider, 80, 'a drag from the strip\'s left edge')
            app.click(divider, count=2)
            until('half and half again', lambda: divider.get_description() == '50 percent', 10)

            # Closing the left pane keeps the right tab current, and neither page reloaded.
            app.desktop.xdotool('mousemove', '--sync', str(left_zone[0]), str(left_zone[1]))
            app.click(app.wait_for('push button', 'Close One 1 pane', seconds=10))
            app.wait_gone('separator', 'Split divider', seconds=10)
            until('the right tab to stay current', lambda: app.selected_names() == ['Two 1'])
            self.assertIsNotNone(app.find('list item', 'One 1'))
            self.assertEqual(server.paths().count('/one'), 1, server.paths())
            self.assertEqual(server.paths().count('/two'), 1, server.paths())
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
