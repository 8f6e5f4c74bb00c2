"""Settings › Developer › JavaScript off for: what is typed there is stored as the site pages
are matched with, so the site's scripts stop; text that names no site is refused, with the
reason shown and the text kept in the field."""

import json
import unittest

from vimek_e2e import OneDesktop, e2e_main, until

PAGE = '<title>Quiet</title><p>Quiet page<script>fetch("/ran")</script>'


class JavaScriptOffList(OneDesktop):
    pages = {'/': PAGE, '/ran': 'ran'}

    def test_typed_sites_are_stored_as_hosts_and_nonsense_is_refused(self):
        app = self.launch([self.server.url('/')])
        app.wait_for('list item', 'Quiet')
        until('the page script', lambda: '/ran' in self.server.paths())
        app.press('ctrl+comma')
        app.wait_for('text', 'Find a setting')
        app.click(app.wait_for('push button', 'Developer & AI agents'))
        field = app.wait_for('text', 'Site without JavaScript')

        app.click(field)
        app.type('not a host!!')
        app.press('Return')
        app.wait_for('label', "That isn't a site's address. Type a host such as example.com.")
        self.assertEqual(app.text_in(field), 'not a host!!')
        self.desk.screenshot('javascript-off-refused')

        app.press('ctrl+a')
        app.type('HTTPS://WWW.Example.com/path?q=1')
        app.press('Return')
        until('the field to empty', lambda: app.text_in(field) == '')
        app.wait_gone('label', "That isn't a site's address. Type a host such as example.com.")
        app.type(f'127.0.0.1:{self.server.port}')
        app.click(app.wait_for('push button', 'Add'))
        app.wait_for('label', 'example.com, 127.0.0.1')

        # The page loaded again runs no script.
        app.click(app.find('push button', 'Close Settings'))
        app.wait_gone('text', 'Find a setting')
        before = len(self.server.requests)
        app.press('F5')
        until('the page again', lambda: any(r['path'] == '/' for r in self.server.requests[before:]))
        app.wait_for('list item', 'Quiet')
        self.assertNotIn('/ran', [r['path'] for r in self.server.requests[before:]])
        self.assertEqual(app.quit(), 0, app.output())
        settings = json.loads((self.desk.config / 'settings.json').read_text())
        self.assertEqual(settings['jsBlockedSites'], ['example.com', '127.0.0.1'])


if __name__ == '__main__':
    e2e_main()
