"""The palette's rows for the current site, typed for and run with Return: a routing rule
for the site, kept in the settings, and the site's permissions in their own panel, which
shows the next site's choices when opened again."""

import json

from vimek_e2e import OneDesktop, e2e_main, has_state, until, walk

PAGES = {'/': '<title>Site page</title><p>Hello'}


class PaletteSiteRows(OneDesktop):
    pages = PAGES

    def launch(self):
        """The program in a profile of this test's own; the settings are every profile's."""
        app = super().launch([self.server.url('/')])
        app.wait_for('list item', 'Site page')
        return app

    def settings(self):
        return json.loads((self.desk.config / 'settings.json').read_text())

    def run_command(self, app, typed, title):
        app.press('ctrl+k')
        field = app.wait_for('text', 'Search or enter address')
        until('the palette to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
        app.type(typed)
        app.wait_for('list item', title, contains=True, within=app.find('list', 'Results'))
        app.press('Return')
        app.wait_gone('text', 'Search or enter address')

    def test_always_open_the_site_here_adds_a_rule_for_the_active_space(self):
        app = self.launch()
        self.run_command(app, '>always open', 'Always Open 127.0.0.1 Links in ')
        toast = app.wait_for('label', 'Links to 127.0.0.1 will open in ', contains=True)
        space_named = toast.get_name().removeprefix('Links to 127.0.0.1 will open in ')
        self.assertEqual(app.quit(), 0, app.output())

        settings = self.settings()
        session = json.loads((self.desk.scratch / 'data' / self.profile / 'session.json').read_text())
        active = next(s for s in session['spaces'] if s['id'] == session['activeSpace'])
        self.assertEqual(space_named, active['name'])
        rules = settings['airTrafficRules']
        self.assertEqual([(r['pattern'], r['space'], r['on']) for r in rules], [('127.0.0.1', active['id'], True)])

    @staticmethod
    def focused_in(window):
        """The control with the keyboard in `window`: another window keeps reporting its own
        focus while it is in the background."""
        return next((n for n in walk(window) if has_state(n, 'focused')), None)

    def press_on(self, app, window, role, name, key='space'):
        """Moves the keyboard to the control in `window` with Tab and presses `key` on it (a
        popover's controls report no usable screen position)."""
        for _ in range(40):
            node = self.focused_in(window)
            if node is not None and node.get_role_name() == role and node.get_name() == name:
                app.press(key)
                return
            app.press('Tab')
        raise AssertionError(f'no {role} "{name}" takes the keyboard')

    def test_permissions_for_the_site_open_in_one_panel_that_follows_the_site(self):
        server, app = self.server, self.launch()
        self.run_command(app, '>permissions for', 'Permissions for 127.0.0.1')
        panel = until('the permissions panel', lambda: app.window('Permissions · 127.0.0.1'))
        camera = app.wait_for('push button', 'Camera', within=panel)
        self.assertIsNotNone(app.find('label', 'Ask', within=camera), 'nothing decided yet')
        # A desktop without a window manager gives a new window no keyboard by itself.
        app.focus_window(panel)
        until('the panel to have the keyboard', lambda: self.focused_in(panel))
        app.click(camera)
        app.wait_for('push button', 'Block', within=panel)
        self.press_on(app, panel, 'push button', 'Block', 'Return')
        until('the camera to show Block', lambda: app.find('label', 'Block', within=app.find('push button', 'Camera')))
        until('the decision to be stored', lambda: self.settings().get('sitePermissions') == {f'http://127.0.0.1:{server.port}|camera': False})

        # Another site in the same panel: its own, undecided choices under its name.
        browser = next(w for w in app.windows() if app.find('list item', 'Site page', within=w))
        app.focus_window(browser)
        app.press('ctrl+l')
        app.wait_for('text', 'Search or enter address')
        app.type(f'http://localhost:{server.port}/')
        app.press('Return')
        until('the page to load from localhost', lambda: any(
            r['headers'].get('Host', '').startswith('localhost') for r in server.requests))
        self.run_command(app, '>permissions for', 'Permissions for localhost')
        until('the panel to name the new site', lambda: app.window('Permissions · localhost'))
        self.assertIsNone(app.window('Permissions · 127.0.0.1'), 'one panel for every site')
        camera = app.wait_for('push button', 'Camera', within=app.window('Permissions · localhost'))
        self.assertIsNotNone(app.find('label', 'Ask', within=camera))
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
