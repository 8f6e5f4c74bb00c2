"""The command palette, typed into for real: rows from history, the current tab or a new one,
Tab kept in the field, page titles shown as text."""

import json
import time

import vimek_e2e
from vimek_e2e import OneDesktop, e2e_main, until

FRESH = {'Cache-Control': 'no-store'}


def page(title):
    return (200, FRESH, f'<title>{title}</title><p>{title}')


PAGES = {
    '/start': page('Start page'),
    '/first': page('Visited first'),
    '/second': page('Visited second'),
    '/bold': page('&lt;b&gt;x&lt;/b&gt; bold'),
    '/two.html': page('Two plain'),
    '/visited-third': page('Visited third'),
}

NOW = time.time() - 978307200  # seconds since 2001, the stores' reference date


class Palette(OneDesktop):
    pages = PAGES

    def field(self, app):
        field = app.wait_for('text', 'Search or enter address')
        until('the palette field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        return field

    def typed(self, app, text):
        """Waits until the palette's field holds `text`: the rows of a shorter text are made
        anew as the rest arrives, and a pointer resting on one of them selects nothing."""
        def holds():
            field = app.focused()
            return field is not None and app.text_in(field) == text
        until(f'the field to hold "{text}"', holds, 10)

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

    def test_a_new_window_asks_in_its_palette_and_keeps_what_is_typed_after_it_closes(self):
        app = self.launch([self.server.url('/start')])
        app.wait_for('list item', 'Start page')
        app.press('ctrl+n')
        until('a second window', lambda: len([w for w in app.windows() if vimek_e2e.visible(w)]) == 2, 30)
        # The new window asks what to open, with the keyboard in the palette's field.
        self.field(app)
        # Closed without a choice, the palette leaves the keyboard on the start page's search,
        # where typing opens it again with the text, rather than on a button that drops it.
        app.press('ctrl+k')
        app.wait_gone('text', 'Search or enter address')
        until('the start page to have the keyboard',
              lambda: (f := app.focused()) is not None and f.get_name() == 'Search or enter an address', 10)
        app.type('abc')
        field = self.field(app)
        until('the typing to reach the palette', lambda: app.text_in(field) == 'abc', 10)

    def test_a_history_row_opens_here_with_return_and_in_a_new_tab_with_ctrl_return(self):
        app = self.launch([self.server.url('/first')])
        app.wait_for('list item', 'Visited first')
        self.go(app, '/second', 'Visited second')
        self.go(app, '/start', 'Start page')

        # Address mode: the field holds the page's address; the typed words find both visits.
        app.press('ctrl+l')
        self.field(app)
        app.press('ctrl+a')
        # The visit keeps the title its tab showed, also when the page named itself late.
        app.type('first')
        self.typed(app, 'first')
        row = self.history_row(app, '/first', 'Visited first')
        app.hover(row)
        app.press('Return')
        app.wait_gone('text', 'Search or enter address')
        until('the current tab to go to the row', lambda: len(self.server_hits('/first')) == 2)
        app.wait_for('list item', 'Visited first', within=app.find('list', 'Tabs'))

        app.press('ctrl+l')
        self.field(app)
        app.type('second')
        self.typed(app, 'second')
        row = self.history_row(app, '/second', 'Visited second')
        app.hover(row)
        results = app.find('list', 'Results')
        until('the row under the pointer to be selected',
              lambda: app.selected_names(within=results) == [row.get_name()], 5)
        app.press('ctrl+Return')
        until('a new tab for the row', lambda: len(self.server_hits('/second')) == 2)
        self.assertEqual(self.session_urls(app), [self.server.url('/first'), self.server.url('/second')])

    def history_row(self, app, path, title):
        """The history row of `path`, named by the title its page showed."""
        def find():
            results = app.find('list', 'Results')
            return results and app.find('list item', title, within=results)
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

    def test_rows_that_appear_under_a_resting_pointer_leave_the_selection_on_the_first(self):
        app = self.launch([self.server.url('/first')])
        app.wait_for('list item', 'Visited first')
        self.go(app, '/second', 'Visited second')
        self.go(app, '/visited-third', 'Visited third')

        # Where the rows for the text will lie, learnt once with the palette open.
        app.press('ctrl+l')
        self.field(app)
        app.press('ctrl+a')
        app.type('127.0.0')
        self.typed(app, '127.0.0')
        results = app.wait_for('list', 'Results')
        until('the rows for the typed text', lambda: len(app.find_all('list item', within=results)) >= 4)
        time.sleep(0.5)
        rows = app.find_all('list item', within=results)
        rest = app.center(rows[-1])
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')

        # The pointer rests on the page there; the palette opens over it and the same rows
        # appear under the pointer. The selection stays on the first row.
        app._move_pointer(*rest)
        time.sleep(0.3)
        app.press('ctrl+l')
        self.field(app)
        app.press('ctrl+a')
        app.type('127.0.0')
        self.typed(app, '127.0.0')
        results = app.wait_for('list', 'Results')
        until('the rows for the typed text', lambda: len(app.find_all('list item', within=results)) >= 4)
        time.sleep(0.8)
        rows = app.find_all('list item', within=results)
        under = [r for r in rows if self.contains(app, r, rest)]
        self.assertTrue(under and under[0].get_name() != rows[0].get_name(),
                        'the pointer rests over a row other than the first')
        self.assertEqual(app.selected_names(within=results), [rows[0].get_name()])

        # A pointer that really moves selects the row it moves over.
        app._move_pointer(rest[0] + 12, rest[1] + 2)
        until('the row under the moved pointer to be selected',
              lambda: app.selected_names(within=results) == [under[0].get_name()], 5)
        app.press('Escape')
        self.assertEqual(app.quit(), 0, app.output())

    def contains(self, app, node, point):
        left, top = app.origin(node)
        extents = node.get_extents(vimek_e2e.Atspi.CoordType.WINDOW)
        return left <= point[0] < left + extents.width and top <= point[1] < top + extents.height

    def test_a_typed_address_that_history_holds_opens_as_typed(self):
        self.profile = self.id().rsplit('.', 1)[-1]
        folder = self.desk.scratch / 'data' / self.profile
        folder.mkdir(parents=True, exist_ok=True)
        plain, longer = self.server.url('/two.html'), self.server.url('/two.html?id=5')
        # The longer form is the more visited one, so it would come first as a completion.
        (folder / 'history.json').write_text(json.dumps({
            longer: {'url': longer, 'title': 'Two with id', 'visits': 9, 'last': NOW - 60},
            plain: {'url': plain, 'title': 'Two plain', 'visits': 1, 'last': NOW - 120},
        }))
        app = self.launch([self.server.url('/start')])
        app.wait_for('list item', 'Start page')
        app.press('ctrl+l')
        self.field(app)
        app.press('ctrl+a')
        typed = plain.removeprefix('http://')
        app.type(typed)
        results = app.wait_for('list', 'Results')
        until('the typed address to be the one Return opens',
              lambda: (rows := app.find_all('list item', within=results)) and 'id=5' not in rows[0].get_name(), 10)
        app.press('Return')
        app.wait_gone('text', 'Search or enter address')
        until('the typed page to be asked for', lambda: '/two.html' in self.server.paths())
        self.assertNotIn('/two.html?id=5', self.server.paths())
        app.wait_for('list item', 'Two plain', within=app.find('list', 'Tabs'))
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
