"""The command palette, typed into for real: rows from history, the current tab or a new one,
Tab kept in the field, page titles shown as text."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

FRESH = {'Cache-Control': 'no-store'}


def page(title):
    return (200, FRESH, f'<title>{title}</title><p>{title}')


PAGES = {
    '/start': page('Start page'),
    '/first': page('Visited first'),
    '/second': page('Visited second'),
    '/bold': page('&lt;b&gt;x&lt;/b&gt; bold'),
}


class Palette(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGES).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, args):
        self.profile = self.id().rsplit('.', 1)[-1]
        app = self.desk.launch(args, extra_env={'VIMEK_PROFILE': self.profile})
        self.addCleanup(app.kill)
        return app

    def field(self, app):
        field = app.wait_for('text', 'Search or enter address')
        until('the palette field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        return field

    def go(self, app, path, title):
        app.press('ctrl+l')
        self.field(app)
        app.type(self.server.url(path))
        app.press('Return')
        app.wait_for('list item', title)

    def session_urls(self, app):
        self.assertEqual(app.quit(), 0, app.output())
        session = json.loads((self.desk.scratch / 'data' / self.profile / 'session.json').read_text())
        return [t['url'] for t in session['tabs']]

    def test_a_history_row_opens_here_with_return_and_in_a_new_tab_with_ctrl_return(self):
        app = self.launch([self.server.url('/first')])
        app.wait_for('list item', 'Visited first')
        self.go(app, '/second', 'Visited second')
        self.go(app, '/start', 'Start page')

        # Address mode: the field holds the page's address; the typed words find both visits.
        app.press('ctrl+l')
        self.field(app)
        app.press('ctrl+a')
        # History keeps no title for a page that names itself only after it has loaded, so
        # the row shows the address.
        app.type('first')
        row = app.wait_for('list item', self.server.url('/first'), within=app.find('list', 'Results'))
        app.hover(row)
        app.press('Return')
        app.wait_gone('text', 'Search or enter address')
        until('the current tab to go to the row', lambda: len(self.server_hits('/first')) == 2)
        app.wait_for('list item', 'Visited first', within=app.find('list', 'Tabs'))

        app.press('ctrl+l')
        self.field(app)
        app.type('second')
        row = self.history_row(app, '/second', 'Visited second')
        app.hover(row)
        app.press('ctrl+Return')
        until('a new tab for the row', lambda: len(self.server_hits('/second')) == 2)
        self.assertEqual(self.session_urls(app), [self.server.url('/first'), self.server.url('/second')])

    def history_row(self, app, path, title):
        # A visit is recorded when the page commits; whether its title is known by then
        # depends on how fast the page arrived, so the row shows the title or the address.
        def find():
            results = app.find('list', 'Results')
            return results and (app.find('list item', self.server.url(path), within=results) or
                                app.find('list item', title, within=results))
        return until(f'the history row of {path}', find)

    def server_hits(self, path):
        return [r for r in self.server.requests if r['path'] == path]

    def test_tab_stays_in_the_field_and_a_title_with_tags_shows_as_text(self):
        app = self.launch([self.server.url('/bold')])
        app.wait_for('list item', '<b>x</b> bold')
        app.press('ctrl+t')
        self.field(app)
        app.type(self.server.url('/start'))
        app.press('Return')
        app.wait_for('list item', 'Start page')

        app.press('ctrl+k')
        field = self.field(app)
        app.type('bold')
        app.wait_for('list item', '<b>x</b> bold', within=app.find('list', 'Results'))
        self.assertTrue(app.find('label', '<b>x</b> bold'), 'the title is shown as it stands')
        for _ in range(3):
            app.press('Tab')
        until('Tab to keep the keyboard in the field', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
