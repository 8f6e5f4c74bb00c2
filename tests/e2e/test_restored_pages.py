"""A restored session builds a page only for the tab on screen: the others stay records."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, write_session


class RestoredSession(unittest.TestCase):
    def test_a_restored_session_builds_a_page_only_for_the_selected_tab(self):
        routes = {f'/tab-{i}': f'<title>Tab {i}</title>' for i in range(20)}
        with PageServer(routes) as server, Desktop() as desk:
            desk.write_settings({'welcomed': True})
            write_session(desk.profile / 'session.json', [
                {'url': server.url(f'/tab-{i}'), 'title': f'Tab {i}', 'current': i == 7} for i in range(20)],
                spaces=['Home'])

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
