"""Where the keyboard is when the program starts, and what an empty argument opens."""

import json
import urllib.parse

from vimek_e2e import OneDesktop, e2e_main, until

# A page field that sends what was typed into it to the server.
# It says when it has the focus, so the test types only once the page is ready for keys.
FIELD = ('<title>Field</title><input id=f autofocus onfocus="fetch(\'/focused\')" '
         'oninput="fetch(\'/typed?\' + encodeURIComponent(this.value))">')


class Start(OneDesktop):
    pages = {'/field': FIELD}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The welcome tour is done, so an empty window would ask what to open.
        cls.desk.write_settings({'welcomed': True})

    def typed(self):
        return [urllib.parse.unquote(p.split('?', 1)[1]) for p in self.server.paths() if p.startswith('/typed?')]

    def focus_reports(self):
        return self.server.paths().count('/focused')

    def assert_keys_reach_the_page(self, app, text, reports_before):
        app.wait_for('list item', 'Field')
        until('the page field to take the focus', lambda: self.focus_reports() > reports_before)
        until('the page to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView')
        self.assertIsNone(app.find('text', 'Search or enter address'), 'no palette over the page')
        app.type(text)
        until(f'the page to get "{text}"', lambda: text in self.typed())

    def test_a_window_started_with_an_address_or_a_session_gives_the_page_the_keys(self):
        before = self.focus_reports()
        app = self.launch([self.server.url('/field')], profile='address')
        self.assert_keys_reach_the_page(app, 'hello', before)
        self.assertEqual(app.quit(), 0, app.output())

        before = self.focus_reports()
        again = self.launch([], profile='address')
        self.assert_keys_reach_the_page(again, 'again', before)
        self.assertEqual(again.quit(), 0, again.output())

    def test_an_empty_window_asks_what_to_open_and_a_press_on_it_closes_the_palette(self):
        app = self.launch([], profile='empty')
        field = app.wait_for('text', 'Search or enter address')
        until('the palette to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        app.click(app.window(), point=(700, 600))
        app.wait_gone('text', 'Search or enter address')
        self.assertEqual(app.quit(), 0, app.output())

    def test_an_empty_argument_opens_no_file_listing(self):
        app = self.launch([''], profile='blank')
        app.wait_for('text', 'Search or enter address')
        self.assertEqual(app.quit(), 0, app.output())
        session = json.loads((self.desk.scratch / 'data' / 'blank' / 'session.json').read_text())
        self.assertEqual([t['url'] for t in session['tabs']], [])


if __name__ == '__main__':
    e2e_main()
