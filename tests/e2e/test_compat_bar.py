"""A site that refuses the browser gets the compatibility bar: Not Now remembers the site,
Return makes the browser introduce itself as Chrome, and "Open in" hands the page to the
desktop's other browser."""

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
            before = len(server.requests)
            again.press('Return')
            again.wait_for('label', 'localhost now sees Vimek as Chrome')
            reloaded = until('the page to load again', lambda: [
                r for r in server.requests[before:] if r['path'] == '/app' and r['host'].startswith('localhost')])
            self.assertIn('Chrome/142.0.0.0', reloaded[-1]['headers'].get('User-Agent', ''))
            self.assertEqual(again.quit(), 0, again.output())

    def test_open_in_hands_the_page_to_the_other_browser(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            # Another browser of the desktop's, the default for web links: a script that
            # writes down the address it was given.
            opened = desk.scratch / 'opened.txt'
            script = desk.scratch / 'other-browser.sh'
            script.write_text(f'#!/bin/sh\necho "$1" >> {opened}\n')
            script.chmod(0o755)
            apps = desk.scratch / 'data' / 'applications'
            apps.mkdir(parents=True, exist_ok=True)
            (apps / 'test-chrome.desktop').write_text(
                '[Desktop Entry]\nType=Application\nName=Test Chrome\n'
                f'Exec={script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n')
            (desk.scratch / 'config' / 'mimeapps.list').write_text(
                '[Default Applications]\nx-scheme-handler/https=test-chrome.desktop\n'
                'x-scheme-handler/http=test-chrome.desktop\n')
            app = desk.launch([server.url('/app')])
            app.wait_for('label', "127.0.0.1 says it doesn't support this browser")
            app.click(app.wait_for('push button', 'Open in Test Chrome'))
            app.wait_gone('label', "127.0.0.1 says it doesn't support this browser")
            until('the other browser to get the page', lambda: opened.exists() and opened.read_text().strip())
            self.assertEqual(opened.read_text().strip(), server.url('/app'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
