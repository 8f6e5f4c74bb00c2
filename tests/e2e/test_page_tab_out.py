"""Tab past a page's last control takes the keyboard out of the page onto the window's own
controls, and Tab on through them comes back into the page; Shift+Tab before the page's first
control leaves it the other way. The keyboard is never on an unseen part of the page, where
typed keys would reach nothing: also in a split view, from either pane."""

import time
import urllib.parse

from vimek_e2e import OneDesktop, _name, _role, e2e_main, until

# The page reports to the server every key it gets, each control that takes the keyboard,
# and what its field holds: the log tells where the keyboard is inside the page.
PAGE = ('<title>{title}</title><body><a href="/one">First link</a> <a href="/two">Second link</a> '
        '<input aria-label="Page field" oninput="fetch(\'/typed?t={title}&v=\' + encodeURIComponent(this.value))">'
        '<script>document.addEventListener("keydown", e => fetch("/key?t={title}&k=" + encodeURIComponent(e.key)));'
        'document.addEventListener("focusin", e => fetch("/focus?t={title}&on=" + encodeURIComponent('
        'e.target.getAttribute("aria-label") || e.target.textContent)));</script></body>')


class PageTabOut(OneDesktop):
    pages = {'/left': PAGE.format(title='Left'), '/right': PAGE.format(title='Right')}

    def where(self, app):
        """Where the keyboard is, once it is somewhere: a page (the role "filler") or one of
        the window's controls. A keyboard that stays nowhere fails."""
        node = until('a control to have the keyboard', app.focused, 5)
        return _role(node), _name(node)

    def log(self, kind, title):
        prefix = f'/{kind}?t={title}&'
        return [urllib.parse.unquote(p.split('=', 2)[2]) for p in self.server.paths() if p.startswith(prefix)]

    def tab_to_field(self, app, title, key='Tab'):
        """Tabs through the page `title` until its field has the keyboard."""
        for _ in range(4):
            if self.log('focus', title)[-1:] == ['Page field']:
                return
            seen = len(self.log('focus', title))
            app.press(key)
            until(f'a control of "{title}" to take the keyboard', lambda: len(self.log('focus', title)) > seen, 10)
        self.assertEqual(self.log('focus', title)[-1:], ['Page field'])

    def test_tab_leaves_the_page_onto_the_window_and_comes_round_into_it(self):
        app = self.launch([self.server.url('/left')])
        app.wait_for('list item', 'Left')
        until('the page to have the keyboard', lambda: (f := app.focused()) is not None and _role(f) == 'filler')
        self.tab_to_field(app, 'Left')
        app.type('ab')
        until('the field to get "ab"', lambda: 'ab' in self.log('typed', 'Left'), 10)

        # Past the field, the page's last control, the keyboard goes on to the window's
        # first control, and what is pressed there acts on it: Return reloads the page.
        app.press('Tab')
        until('the window\'s first control to have the keyboard',
              lambda: (f := app.focused()) is not None and (_role(f), _name(f)) == ('push button', 'Reload'), 10)
        loads = self.server.paths().count('/left')
        keys = len(self.log('key', 'Left'))
        app.press('Return')
        until('Return on Reload to load the page again', lambda: self.server.paths().count('/left') > loads, 10)
        time.sleep(0.5)
        self.assertEqual(self.where(app), ('push button', 'Reload'))
        self.assertEqual(self.log('key', 'Left')[keys:], [], 'the page got the key pressed on Reload')

        # Tab on through the window's controls comes back into the page, which takes what is
        # typed, and its next Tab is its first control.
        for _ in range(25):
            app.press('Tab')
            time.sleep(0.3)
            if self.where(app)[0] == 'filler':
                break
        self.assertEqual(self.where(app)[0], 'filler', 'Tab never came back into the page')
        app.type('z')
        until('the page to get the "z"', lambda: 'z' in self.log('key', 'Left'), 10)
        app.press('Tab')
        until('the page\'s first link to have the keyboard', lambda: self.log('focus', 'Left')[-1:] == ['First link'], 10)

        # Shift+Tab before the first link leaves the page for the window's control before it.
        app.press('shift+Tab')
        until('the keyboard to leave the page backwards', lambda: self.where(app)[0] != 'filler', 10)
        role, name = self.where(app)
        self.assertEqual(role, 'push button')
        self.assertTrue(name)
        self.assertEqual(app.quit(), 0, app.output())

    def test_tab_goes_through_both_panes_of_a_split_and_out_never_lost(self):
        app = self.launch([self.server.url('/left'), self.server.url('/right')])
        app.wait_for('list item', 'Left')
        app.wait_for('list item', 'Right')
        until('the page to have the keyboard', lambda: (f := app.focused()) is not None and _role(f) == 'filler')
        app.press('ctrl+alt+n')
        app.wait_for('separator', 'Split divider')
        until('both pages to show', lambda: len(app.find_all('filler', 'WebKitWebView')) == 2, 10)
        # The page moved into its pane keeps the keyboard.
        until('the page to keep the keyboard', lambda: (f := app.focused()) is not None and _role(f) == 'filler', 10)

        # Tab walks the current pane's page past its field, then on: every stop is a page or a
        # control of the window, and the walk reaches the other pane's field and leaves it too.
        titles = ['Right', 'Left']
        stops = []
        for _ in range(30):
            app.press('Tab')
            time.sleep(0.4)
            stops.append(self.where(app))
            fields = [t for t in titles if 'Page field' in self.log('focus', t)]
            if len(fields) == 2 and stops[-1][0] != 'filler':
                break
        self.assertEqual(sorted(t for t in titles if 'Page field' in self.log('focus', t)), ['Left', 'Right'],
                         f'Tab went {stops} and never reached both fields')
        self.assertNotEqual(stops[-1][0], 'filler', f'Tab went {stops} and never left the second page')

        # Back the other way, Shift+Tab goes through both pages to the window's controls.
        before = {t: len(self.log('focus', t)) for t in titles}
        for _ in range(30):
            app.press('shift+Tab')
            time.sleep(0.4)
            if all(self.log('focus', t)[before[t]:].count('First link') for t in titles) and self.where(app)[0] != 'filler':
                break
        for t in titles:
            self.assertIn('First link', self.log('focus', t)[before[t]:], f'Shift+Tab never went back through "{t}"')
        self.assertNotEqual(self.where(app)[0], 'filler', 'Shift+Tab never left the pages')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
