"""A window of 10,000 tabs: a tab chosen from the keyboard far down the list (the one before the
first, which is the last) is scrolled into view in the sidebar, its row shown and selected,
and so is the first again."""

import json
import time
import unittest
import uuid

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, has_state, until

COUNT = 10000
PAGES = {f'/p{i}': f'<title>Page {i}</title><p>page {i}' for i in range(COUNT)}


class TenThousandTabs(unittest.TestCase):
    def test_a_tab_chosen_far_down_the_list_scrolls_into_view(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            # A session of many tabs, written in the program's own format from one it saved.
            app = desk.launch([server.url('/p0')])
            app.wait_for('list item', 'Page 0')
            self.assertEqual(app.quit(), 0, app.output())
            path = desk.profile / 'session.json'
            session = json.loads(path.read_text())
            first = session['tabs'][0]
            more = [dict(first, id=str(uuid.uuid4()).upper(), title=f'Page {i}', url=server.url(f'/p{i}'))
                    for i in range(1, COUNT)]
            session['tabs'] = [first] + more
            path.write_text(json.dumps(session))

            app = desk.launch()
            tabs = app.wait_for('list', 'Tabs', seconds=120)
            app.wait_for('list item', 'Page 0', seconds=120)
            bottom = tabs.get_extents(Atspi.CoordType.WINDOW)

            def row_in_view(name):
                for i in range(tabs.get_child_count()):
                    item = tabs.get_child_at_index(i)
                    if item is not None and item.get_name() == name:
                        box = item.get_extents(Atspi.CoordType.WINDOW)
                        inside = box.height > 0 and box.y >= bottom.y - 1 and box.y + box.height <= bottom.y + bottom.height + 1
                        return item if inside and has_state(item, 'selected') else None
                return None

            # From the first tab, the previous one is the last, 9,999 rows below.
            app.press('ctrl+Page_Up')
            until('the last tab to be shown and selected in the list', lambda: row_in_view(f'Page {COUNT - 1}'), 30)
            time.sleep(0.5)
            desk.screenshot('ten-thousand-tabs-last')
            app.press('ctrl+1')
            until('the first tab to be shown again', lambda: row_in_view('Page 0'), 30)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
