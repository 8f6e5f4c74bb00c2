"""A site that refuses the browser gets the compatibility bar, which leaves the keyboard in
the page: Not Now remembers the site, Pretend to Be Chrome makes the browser introduce itself
as Chrome."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {'/app': '<title>Shop</title><p>Sorry, your browser is not supported.'}


class CompatBar(unittest.TestCase):
    def test_not_now_lists_the_site_and_return_sends_chromes_user_agent(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/app')])
            app.wait_for('label', "127.0.0.1 says it doesn't support this browser")
            app.click(app.wait_for('push button', 'Not Now'))
            app.wait_gone('label', "127.0.0.1 says it doesn't support this browser")
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['compatDismissedSites'], ['127.0.0.1'])

            other = f'http://localhost:{server.port}/app'
            again = desk.launch([other])
            again.wait_for('label', "localhost says it doesn't support this browser")
            # The bar leaves the keyboard in the page; its button answers the pointer.
            until('the page to keep the keyboard', lambda: (f := again.focused()) and f.get_name() == 'WebKitWebView', 10)
            before = len(server.requests)
            again.click(again.wait_for('push button', 'Pretend to Be Chrome'))
            again.wait_for('label', 'localhost now sees Vimek as Chrome')
            reloaded = until('the page to load again', lambda: [
                r for r in server.requests[before:] if r['path'] == '/app' and r['host'].startswith('localhost')])
            self.assertIn('Chrome/142.0.0.0', reloaded[-1]['headers'].get('User-Agent', ''))
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
