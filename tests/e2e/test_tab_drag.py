"""Dragging a tab's row with the pointer onto another row moves the tab there."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
    '/three': '<title>Third page</title><p>three',
}


class TabDrag(unittest.TestCase):
    def test_a_row_dropped_on_another_row_moves_its_tab_before_it(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two'), server.url('/three')])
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

            session = json.loads((desk.profile / 'session.json').read_text())
            self.assertEqual([t['title'] for t in session['tabs']], ['Third page', 'First page', 'Second page'])


if __name__ == '__main__':
    e2e_main()
