"""A window with ten thousand tabs: whichever tab becomes the current one, by the keyboard or
by the restored session while the sidebar's list is still filling, its row scrolls into the
sidebar's view and reads as selected."""

import json
import unittest

from sessions import grow_tabs
from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, has_state, until

COUNT = 10_000
RESTORED = 7_000
PAGES = {f'/p{i}': f'<title>Page {i}</title><p>page {i}' for i in range(COUNT)}


class FarTabSelection(unittest.TestCase):
    def test_the_current_tab_scrolls_into_the_sidebar(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/p0')])
            app.wait_for('list item', 'Page 0')
            self.assertEqual(app.quit(), 0, app.output())
            path = desk.profile / 'session.json'
            grow_tabs(path, COUNT, lambda i: server.url(f'/p{i}'), current=RESTORED)

            app = desk.launch()
            tabs = app.wait_for('list', 'Tabs', seconds=60)

            def shown_and_selected(name):
                """The row named `name` when it lies wholly inside the list's view and is
                selected; None otherwise."""
                view = tabs.get_extents(Atspi.CoordType.SCREEN)
                for i in range(tabs.get_child_count()):
                    item = tabs.get_child_at_index(i)
                    if item is None or item.get_name() != name:
                        continue
                    box = item.get_extents(Atspi.CoordType.SCREEN)
                    inside = box.height > 0 and box.y >= view.y - 1 and box.y + box.height <= view.y + view.height + 1
                    return item if inside and has_state(item, 'selected') else None
                return None

            # The window opens on the restored tab far down the list, while the list fills.
            until(f'Page {RESTORED} to show in the sidebar',
                  lambda: shown_and_selected(f'Page {RESTORED}'), seconds=60)
            app.focus_window(tabs)
            # Up to the top, round to the bottom and round to the top again, by either pair of
            # keys that step between tabs.
            for keys, name in (('ctrl+1', 'Page 0'),
                               ('ctrl+shift+Tab', f'Page {COUNT - 1}'),
                               ('ctrl+Tab', 'Page 0'),
                               ('ctrl+Page_Up', f'Page {COUNT - 1}'),
                               ('ctrl+Page_Down', 'Page 0')):
                with self.subTest(keys=keys):
                    app.press(keys)
                    until(f'{name} to show in the sidebar after {keys}', lambda: shown_and_selected(name))
            self.assertEqual(app.quit(), 0, app.output())
            session = json.loads(path.read_text())
            self.assertEqual(session['spaces'][0]['activeTab'], session['tabs'][0]['id'])


if __name__ == '__main__':
    e2e_main()
