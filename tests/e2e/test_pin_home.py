"""Closing a pinned tab that went elsewhere sends it home: its row and the start page name
the home page again, and history keeps each page with its own title and visits."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until, write_session

PAGES = {
    '/a': '<title>Home page</title><style>a{position:fixed;inset:0}</style><a href="/b">away</a>',
    '/b': '<title>Away page</title><p>b',
}


class PinHome(unittest.TestCase):
    def test_a_pin_sent_home_shows_and_records_the_home_page_not_the_one_it_left(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            write_session(desk.profile / 'session.json', [
                {'url': server.url('/a'), 'homeURL': server.url('/a'), 'title': 'Home page', 'pinned': True}])
            app = desk.launch()
            app.click(app.wait_for('list item', 'Home page'))
            view = app.wait_for('filler', 'WebKitWebView')
            until('the home page to load', lambda: '/a' in server.paths(), 30)
            app.click(view)
            app.wait_for('list item', 'Away page')
            app.press('ctrl+w')
            app.wait_for('list item', 'Home page')
            self.assertIsNone(app.find('list item', 'Away page'), 'the pin names its home page again')
            self.assertEqual(app.quit(), 0, app.output())

            history = json.loads((desk.profile / 'history.json').read_text())
            self.assertEqual(history[server.url('/a')]['title'], 'Home page')
            self.assertEqual(history[server.url('/b')]['title'], 'Away page')
            session = json.loads((desk.profile / 'session.json').read_text())
            self.assertEqual([(t['url'], t['title']) for t in session['tabs']], [(server.url('/a'), 'Home page')])


if __name__ == '__main__':
    e2e_main()
