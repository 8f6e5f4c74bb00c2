"""An Alt-clicked link peeks: Escape and the dimmed backdrop close it, a click on the card
does not, and Ctrl+Return keeps the same page as a tab without loading it again. The card holds
the keyboard: Tab goes round its buttons and the peeked page, never behind the backdrop, and
Escape gives the keyboard back to the page it came from."""

import time
import urllib.parse

from vimek_e2e import OneDesktop, _name, _role, e2e_main, until

LINKS = ('<title>Links</title><body style="margin:0">'
         '<a href="/peeked" style="display:block;width:100vw;height:100vh">the whole page</a></body>')
PEEKED = '<title>Peeked</title><p>Looked at.</p>'

# Each page reports the keys it gets to the server, so the log tells where the keyboard is:
# the page behind the backdrop, or the peeked page (its field reports what it holds).
REPORT = ('<script>document.addEventListener("keydown", e => '
          'fetch("/%s-key?k=" + encodeURIComponent(e.key)));</script>')
BEHIND = ('<title>Behind</title><body style="margin:0"><input aria-label="Behind field">'
          '<a href="/peeked-field" style="display:block;width:100vw;height:80vh">the link</a>'
          + REPORT % 'behind' + '</body>')
PEEKED_FIELD = ('<title>Peeked field</title><input aria-label="Peeked field" onfocus="fetch(\'/field-focus\')" '
                'oninput="fetch(\'/typed?v=\' + encodeURIComponent(this.value))"> <a href="/elsewhere">a link</a>'
                + REPORT % 'peeked' + '</body>')


class Peek(OneDesktop):
    pages = {'/': LINKS, '/peeked': PEEKED, '/behind': BEHIND, '/peeked-field': PEEKED_FIELD}

    def test_alt_click_peeks_escape_and_backdrop_close_and_ctrl_return_keeps_one_request(self):
        server = self.server
        app = self.launch([server.url('/')])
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
        # The kept page is the current tab, and the keyboard is on it.
        until('the kept page to have the keyboard',
              lambda: (f := app.focused()) is not None and _role(f) == 'filler', 10)
        time.sleep(0.8)
        self.assertEqual(sum(1 for r in server.requests if r['path'] == '/peeked'), before,
                         'keeping the peek loaded the page again')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_card_holds_the_keyboard_tab_goes_round_it_and_escape_gives_it_back(self):
        server, desk = self.server, self.desk
        app = self.launch([server.url('/behind')])
        app.wait_for('list item', 'Behind')
        page = app.wait_for('filler', 'WebKitWebView')
        until('the page to have the keyboard', lambda: (f := app.focused()) is not None and _role(f) == 'filler')
        behind_width = page.get_extents(0).width

        def behind_keys():
            return [p for p in server.paths() if p.startswith('/behind-key')]

        def typed():
            return [urllib.parse.unquote(p.split('=', 1)[1]) for p in server.paths() if p.startswith('/typed?')]

        def where():
            node = app.focused()
            return (_role(node), _name(node)) if node is not None else None

        def in_card():
            """Where the keyboard is now: one of the card's buttons, or its page (the
            peeked web view, not the one behind); anything else fails."""
            spot = until('the keyboard to settle in the card', where, 10)
            if spot[0] == 'filler':
                # The peeked page spans the card, over the column too: it is not as wide as
                # the page behind.
                width = until('the focused page', app.focused, 5).get_extents(0).width
                self.assertNotEqual(width, behind_width, 'the keyboard is on the page behind')
                return 'page'
            self.assertIn(spot, [('push button', 'Open as Tab'), ('push button', 'Close Peek')],
                          'the keyboard left the card')
            return spot[1]

        app.click(page, modifiers='alt')
        app.wait_for('push button', 'Open as Tab')
        until('the peeked page to load', lambda: '/peeked-field' in server.paths())
        # The Alt of the click was the page's; from here on the page behind gets no key.
        time.sleep(0.3)
        earlier = len(behind_keys())
        # The card takes the keyboard as it opens.
        until('"Open as Tab" to have the keyboard', lambda: where() == ('push button', 'Open as Tab'), 10)
        app.press('Tab')
        until('"Close Peek" to have the keyboard', lambda: where() == ('push button', 'Close Peek'), 10)
        # Tab goes on into the peeked page, and within it onto its field: what is typed
        # lands there.
        app.press('Tab')
        until('the peeked page to have the keyboard', lambda: in_card() == 'page', 10)
        if '/field-focus' not in server.paths():
            app.press('Tab')
        until('the peeked field to have the keyboard', lambda: '/field-focus' in server.paths(), 10)
        desk.xdotool('type', '--delay', '120', 'abc')
        until('the peeked field to get "abc"', lambda: 'abc' in typed(), 10)

        # Tab goes on through the page's link and past it, round to the card's first
        # button again, never onto the window behind the backdrop.
        seen = []
        for _ in range(6):
            app.press('Tab')
            time.sleep(0.5)
            seen.append(in_card())
            if seen[-1] == 'Open as Tab':
                break
        self.assertEqual(seen[-1], 'Open as Tab', f'Tab went {seen} and never came round')
        app.press('Tab')
        until('"Close Peek" to have the keyboard again', lambda: where() == ('push button', 'Close Peek'), 10)
        # Shift+Tab goes back round the other way: the first button, then the page.
        app.press('shift+Tab')
        until('"Open as Tab" to have the keyboard again', lambda: where() == ('push button', 'Open as Tab'), 10)
        app.press('shift+Tab')
        time.sleep(0.5)
        self.assertEqual(in_card(), 'page')
        self.assertEqual(behind_keys()[earlier:], [], 'keys reached the page behind the backdrop')

        # Escape closes the card and the keyboard is back on the page it was on.
        app.press('Escape')
        app.wait_gone('push button', 'Open as Tab')
        desk.xdotool('type', '--delay', '120', 'z')
        until('the page behind to get the "z"', lambda: '/behind-key?k=z' in behind_keys(), 10)
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
