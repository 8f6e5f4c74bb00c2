"""Grants belong to an origin: scheme, host and port. "Allow" on one local port is no answer
for another, and each answer is kept under its own origin."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# A click anywhere asks to notify and reports the answer to the page's own server.
ASK = '''<title>Asker</title>
<style>button{position:fixed;inset:0;width:100%;height:100%}</style>
<button onclick="Notification.requestPermission().then((a) => fetch('/answer?' + a))">ask</button>'''

class OriginGrants(unittest.TestCase):
    def test_an_answer_for_one_port_is_none_for_another(self):
        with PageServer({'/ask': ASK}) as one, PageServer({'/ask': ASK}) as two, Desktop() as desk:
            app = desk.launch([one.url('/ask')])
            app.wait_for('list item', 'Asker')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('label', f'http://127.0.0.1:{one.port} wants to send you notifications')
            app.click(app.wait_for('push button', 'Allow'))
            until('the first page allowed', lambda: '/answer?granted' in one.paths())

            # The other port asks afresh; no answer is taken from the first.
            app.open_tab(two.url('/ask'), 'Asker')
            time.sleep(1)
            pages = app.find_all('filler', 'WebKitWebView')
            app.click(pages[-1])
            app.wait_for('label', f'http://127.0.0.1:{two.port} wants to send you notifications')
            self.assertEqual([p for p in two.paths() if p.startswith('/answer')], [])
            app.click(app.wait_for('push button', "Don't Allow"))
            until('the second page denied', lambda: '/answer?denied' in two.paths())
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['sitePermissions'], {
                f'http://127.0.0.1:{one.port}|notifications': True,
                f'http://127.0.0.1:{two.port}|notifications': False,
            })


if __name__ == '__main__':
    e2e_main()
