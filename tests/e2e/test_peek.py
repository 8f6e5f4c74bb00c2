"""An Alt-clicked link peeks: Escape and the dimmed backdrop close it, a click on the card
does not, and Ctrl+Return keeps the same page as a tab without loading it again."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

LINKS = ('<title>Links</title><body style="margin:0">'
         '<a href="/peeked" style="display:block;width:100vw;height:100vh">the whole page</a></body>')
PEEKED = '<title>Peeked</title><p>Looked at.</p>'


class Peek(unittest.TestCase):
    def test_alt_click_peeks_escape_and_backdrop_close_and_ctrl_return_keeps_one_request(self):
        with PageServer({'/': LINKS, '/peeked': PEEKED}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Links')
            page = app.wait_for('filler', 'WebKitWebView')

            app.click(page, modifiers='alt')
            app.wait_for('push button', 'Open as Tab')
            app.press('Escape')
            app.wait_gone('push button', 'Open as Tab')

            app.click(page, modifiers='alt')
            keep = app.wait_for('push button', 'Open as Tab')
            # A click on the card's header stays; one on the dimmed edge closes.
            site = app.wait_for('label', '127.0.0.1')
            app.click(site)
            time.sleep(0.4)
            app.find('push button', 'Open as Tab')
            win = app.window()
            app.click(win, point=(30, 300))
            app.wait_gone('push button', 'Open as Tab')

            app.click(page, modifiers='alt')
            app.wait_for('push button', 'Open as Tab')
            until('the peeked page to load', lambda: any(r['path'] == '/peeked' for r in server.requests))
            time.sleep(0.5)
            before = sum(1 for r in server.requests if r['path'] == '/peeked')
            app.press('ctrl+Return')
            app.wait_gone('push button', 'Open as Tab')
            app.wait_for('list item', 'Peeked')
            time.sleep(0.8)
            self.assertEqual(sum(1 for r in server.requests if r['path'] == '/peeked'), before,
                             'keeping the peek loaded the page again')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
