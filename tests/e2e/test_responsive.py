"""Responsive design mode the user's way: Ctrl+Alt+R shows the page at a phone's size with
the phone's user agent; choosing "Laptop" hides the user-agent switch and the server sees
the engine's own user agent again."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {'/': '<title>Layout</title><p>Wide or narrow</p>'}


class Responsive(unittest.TestCase):
    def test_a_phone_then_a_laptop(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Layout')
            until('the page to load', lambda: server.paths().count('/') >= 1)
            seen = len(server.requests)
            app.press('ctrl+alt+r')
            window = until('the responsive window', lambda: app.window('Responsive Design'))
            app.wait_for('label', '393 × 852', within=window)
            app.wait_for(None, 'Device user agent', within=window)

            def agents(since):
                return [r['headers'].get('User-Agent', '') for r in server.requests[since:] if r['path'] == '/']
            until('the phone to ask for the page', lambda: any('iPhone' in ua for ua in agents(seen)))

            app.click(app.wait_for('push button', 'Rotate', within=window))
            app.wait_for('label', '852 × 393', within=window)

            seen = len(server.requests)
            app.click(app.wait_for(None, 'Device', within=window))
            time.sleep(0.6)
            # Laptop is the one before last.
            app.press('End', 'Up', 'Return')
            app.wait_for('label', '800 × 1280', within=window)
            app.wait_gone(None, 'Device user agent', within=window)
            until('the laptop to ask for the page', lambda: agents(seen) and 'iPhone' not in agents(seen)[-1])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
