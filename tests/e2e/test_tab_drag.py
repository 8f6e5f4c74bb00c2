"""Dragging a tab's row with the pointer: the row it is over shows the drop ring, and dropped on
another row the tab moves there."""

import json
import time

from vimek_e2e import OneDesktop, e2e_main, until

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
    '/three': '<title>Third page</title><p>three',
    '/four': '<title>Fourth page</title><p>four',
}


def ringed(app, row):
    """Whether the drop ring shows on `row`: its violet edge at the middle of the row's right
    side, where the dragged picture, held by its right end and carried along the left, is not."""
    left, top = app.origin(row)
    box = row.get_extents(0)
    r, g, b = app.desktop.pixel(left + box.width - 2, top + box.height // 2)
    return b > r + 30 and b > g + 30


class TabDrag(OneDesktop):
    pages = PAGES

    def test_a_row_dropped_on_another_row_moves_its_tab_before_it(self):
        app = self.launch([self.server.url(p) for p in ('/one', '/two', '/three')])
        third = app.wait_for('list item', 'Third page')
        first = app.wait_for('list item', 'First page')
        tabs = app.wait_for('list', 'Tabs')

        def order():
            return [tabs.get_child_at_index(i).get_name() for i in range(tabs.get_child_count())]
        self.assertEqual(order(), ['First page', 'Second page', 'Third page'])

        # A real press, a move in steps past the drag threshold, and a release.
        (x0, y0), (x1, y1) = app.center(third), app.center(first)
        app.desktop.xdotool('mousemove', '--sync', str(x0), str(y0))
        app.desktop.xdotool('mousedown', '1')
        for step in range(1, 11):
            y = y0 + (y1 - y0) * step // 10
            app.desktop.xdotool('mousemove', '--sync', str(x0 + 4), str(y))
            time.sleep(0.05)
        time.sleep(0.3)
        app.desktop.xdotool('mouseup', '1')
        until('the third tab to stand first', lambda: order() == ['Third page', 'First page', 'Second page'])
        self.assertEqual(app.quit(), 0, app.output())

        session = json.loads((self.profile / 'session.json').read_text())
        self.assertEqual([t['title'] for t in session['tabs']], ['Third page', 'First page', 'Second page'])

    def test_a_dragged_row_rings_only_the_row_it_is_over(self):
        app = self.launch([self.server.url(p) for p in ('/one', '/two', '/three', '/four')])
        rows = {name: app.wait_for('list item', f'{name} page') for name in ('First', 'Second', 'Third', 'Fourth')}
        app.wait_for('list', 'Tabs')
        # The fourth row held near its right end and carried up along the rows' left side.
        left, top = app.origin(rows['Fourth'])
        box = rows['Fourth'].get_extents(0)
        x0, y0 = left + box.width - 24, top + box.height // 2
        app.desktop.xdotool('mousemove', '--sync', str(x0), str(y0))
        time.sleep(0.2)
        app.desktop.xdotool('mousedown', '1')
        try:
            for over in ('Third', 'Second', 'First'):
                _, y = app.center(rows[over])
                for step in range(1, 9):
                    app.desktop.xdotool('mousemove', '--sync', str(x0 - (x0 - left - 16) * min(step, 4) // 4),
                                        str(y0 + (y - y0) * step // 8))
                    time.sleep(0.04)
                y0 = y
                x0 = left + 16
                until(f'the {over.lower()} row to show the drop ring', lambda: ringed(app, rows[over]), 5)
                others = [name for name in rows if name != over and name != 'Fourth' and ringed(app, rows[name])]
                self.assertEqual(others, [], f'over the {over.lower()} row, others keep the ring')
        finally:
            app.desktop.xdotool('mouseup', '1')
        until('the fourth tab to stand first', lambda: app.wait_for('list', 'Tabs').get_child_at_index(0).get_name()
              == 'Fourth page')
        # The moved rows are the list's items anew; none of them keeps the ring.
        time.sleep(0.5)
        left_over = [name for name in ('First', 'Second', 'Third')
                     if ringed(app, app.wait_for('list item', f'{name} page'))]
        self.assertEqual(left_over, [], 'rows keep the ring after the drop')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
