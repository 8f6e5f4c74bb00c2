"""A restored session builds a page only for the tab on screen: the others stay records."""

import json
import time
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main

SECONDS_2001 = 978307200  # session dates count from 2001-01-01


class RestoredSession(unittest.TestCase):
    def test_a_restored_session_builds_a_page_only_for_the_selected_tab(self):
        routes = {f'/tab-{i}': f'<title>Tab {i}</title>' for i in range(20)}
        with PageServer(routes) as server, Desktop() as desk:
            desk.write_settings({'welcomed': True})
            space = str(uuid.uuid4()).upper()
            now = time.time() - SECONDS_2001
            tabs = [{'id': str(uuid.uuid4()).upper(), 'space': space, 'url': server.url(f'/tab-{i}'),
                     'title': f'Tab {i}', 'pinned': False, 'lastActive': now - 100 + i} for i in range(20)]
            selected = tabs[7]
            session = {'spaces': [{'id': space, 'name': 'Home', 'color': '#D8E4F4', 'icon': 'house',
                                   'activeTab': selected['id']}],
                       'tabs': tabs, 'activeSpace': space, 'closed': [], 'archive': []}
            desk.profile.mkdir(parents=True, exist_ok=True)
            (desk.profile / 'session.json').write_text(json.dumps(session))

            app = desk.launch()
            app.wait_for('list item', 'Tab 7')
            for i in (0, 19):
                app.wait_for('list item', f'Tab {i}')
            # The selected tab's page and at most the spare that the next new tab takes.
            self.assertLessEqual(len(app.web_processes()), 2)
            pages = [p.split('?')[0] for p in server.paths() if p.startswith('/tab-')]
            self.assertEqual(pages, ['/tab-7'])
            self.assertEqual(app.quit(), 0, app.output())

if __name__ == '__main__':
    e2e_main()
