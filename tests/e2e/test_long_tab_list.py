"""A window with hundreds of tabs: the list of today's tabs scrolls with the mouse wheel, and
the rows that come into view name their own tabs, in order, and a click on one selects it."""

import json
import unittest

from sessions import grow_tabs
from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, has_state, until

COUNT = 300
PAGES = {f'/p{i}': f'<title>Page {i}</title><p>page {i}' for i in range(COUNT)}


class LongTabList(unittest.TestCase):
    def test_rows_scrolled_into_view_show_and_select_their_own_tabs(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            # A session of many tabs, written in the program's own format from one it saved.
            app = desk.launch([server.url('/p0')])
            app.wait_for('list item', 'Page 0')
            self.assertEqual(app.quit(), 0, app.output())
            path = desk.profile / 'session.json'
            grow_tabs(path, COUNT, lambda i: server.url(f'/p{i}'))

            app = desk.launch()
            tabs = app.wait_for('list', 'Tabs')
            app.wait_for('list item', 'Page 0')

            # The list's own items only: a walk of every row's controls takes long here.
            def items():
                return [tabs.get_child_at_index(i) for i in range(tabs.get_child_count())]
            self.assertNotIn(f'Page {COUNT - 1}', [item.get_name() for item in items()],
                             'no row yet for a tab far below')

            # Enough notches of the wheel to pass the end of the list.
            app.scroll(tabs, 160)
            bottom = tabs.get_extents(Atspi.CoordType.WINDOW)
            bottom = bottom.y + bottom.height

            def last_row_on_screen():
                for item in items():
                    if item.get_name() == f'Page {COUNT - 1}':
                        box = item.get_extents(Atspi.CoordType.WINDOW)
                        return item if box.height > 0 and box.y + box.height <= bottom + 1 else None
                return None
            last = until('the last tab to scroll into view', last_row_on_screen)
            self.assertIn(server.url(f'/p{COUNT - 1}'), last.get_description())
            names = [item.get_name() for item in items()]
            self.assertEqual(names[-20:], [f'Page {i}' for i in range(COUNT - 20, COUNT)])

            # The row that shows the last tab acts for it: a click selects it, and it loads.
            app.click(last)
            until('the last tab to be selected', lambda: has_state(last, 'selected'))
            until('the last tab to load its page', lambda: f'/p{COUNT - 1}' in server.paths())
            self.assertEqual(app.quit(), 0, app.output())
            session = json.loads(path.read_text())
            self.assertEqual(session['spaces'][0]['activeTab'], session['tabs'][-1]['id'])


if __name__ == '__main__':
    e2e_main()
