"""A window restored with a pinned tab shows its pinned block and, under it, the divider
with Clear: a click on Clear archives today's tabs and leaves the pin where it was."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until, write_session

PAGES = {
    '/pin': '<title>Pinned page</title><p>pin',
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
}


class ClearToday(unittest.TestCase):
    def test_clear_under_the_pins_archives_todays_tabs_and_keeps_the_pin(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            write_session(desk.profile / 'session.json', [
                {'url': server.url('/one'), 'title': 'First page'},
                {'url': server.url('/two'), 'title': 'Second page'},
                {'url': server.url('/pin'), 'title': 'Pinned page', 'pinned': True}])
            app = desk.launch()
            pins = app.wait_for('list', 'Pinned tabs')
            self.assertEqual([item.get_name() for item in app.find_all('list item', within=pins)],
                             ['Pinned page'])
            today = app.wait_for('list', 'Tabs')
            self.assertEqual([item.get_name() for item in app.find_all('list item', within=today)],
                             ['First page', 'Second page'])

            app.focus_window()
            app.click(app.wait_for('push button', "Clear today's tabs"))
            app.wait_gone('list item', 'First page', seconds=10)
            app.wait_gone('list item', 'Second page', seconds=10)
            self.assertIsNotNone(app.find('list item', 'Pinned page'), 'the pin stays')
            # With no tab of today's left, the divider keeps no Clear to press.
            until('Clear to go', lambda: app.find('push button', "Clear today's tabs") is None)
            self.assertEqual(app.quit(), 0, app.output())

            session = json.loads((desk.profile / 'session.json').read_text())
            self.assertEqual([t['title'] for t in session['tabs']], ['Pinned page'])
            self.assertEqual(sorted(t['title'] for t in session['archive']), ['First page', 'Second page'])


if __name__ == '__main__':
    e2e_main()
