"""A "little" link from another application opens in a mini window; its page goes on to a
second page there, and Ctrl+Return moves it into the browser window as a tab with its
history, without loading it again."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/': '<title>Home</title><p>Home</p>',
    '/little': ('<title>Little</title><body style="margin:0">'
                '<a href="/second" style="display:block;width:100vw;height:100vh">on</a></body>'),
    '/second': '<title>Second</title><p>Second page</p>',
}


class MiniWindow(unittest.TestCase):
    def test_open_in_vimek_keeps_the_page_and_its_history(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            desk.write_settings({'externalLinks': 'little'})
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Home')

            handed = desk.launch([server.url('/little')])
            until('the hand-over to end', lambda: handed.process.poll() is not None, 30)
            keep = app.wait_for('push button', 'Open in Vimek')
            until('the little page to load', lambda: '/little' in server.paths())
            # The link opens no tab: the browser window still has only its own.
            self.assertEqual([n for n in app.selected_names()], ['Home'])
            mini = until('the mini window', lambda: app.window('Little'))
            time.sleep(0.5)
            pages = app.find_all('filler', 'WebKitWebView', within=mini)
            self.assertTrue(pages)
            app.click(pages[0])
            until('the link to be followed', lambda: '/second' in server.paths())
            until('the mini window to show the second page', lambda: app.window('Second'))
            served = server.paths().count('/second')

            app.focus_window(app.window('Second'))
            app.press('ctrl+Return')
            app.wait_gone('push button', 'Open in Vimek')
            app.wait_for('list item', 'Second')
            time.sleep(0.8)
            self.assertEqual(server.paths().count('/second'), served, 'the page loaded again')
            # Its history came along: Back shows the little page again.
            app.press('alt+Left')
            app.wait_for('list item', 'Little')
            self.assertEqual(app.quit(), 0, app.output())
            saved = json.loads((desk.profile / 'session.json').read_text())
            self.assertIn(server.url('/little'), [t['url'] for t in saved['tabs']])


if __name__ == '__main__':
    e2e_main()
