"""The address pill's "Settings for this site" button, shown at rest: it opens the site panel
and closes it again, and the panel's "Hidden Elements…" leads to the Sites settings."""

import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

PAGES = {'/page': '<title>Quiet page</title><p>Hello'}


class SiteSettingsButton(unittest.TestCase):
    def test_the_button_opens_the_panel_which_leads_to_the_hidden_elements(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/page')])
            page = app.wait_for('filler', 'WebKitWebView')
            app.wait_for('list item', 'Quiet page')
            # At rest, with the pointer on the page: the hover tools are away, the site's
            # button is not.
            app.hover(page)
            until('the hover tools to leave', lambda: app.find('push button', 'Copy link') is None, 10)
            button = app.wait_for('push button', 'Settings for this site')
            app.click(button)
            app.wait_for('check box', 'JavaScript')
            app.wait_for('label', 'Not secure: what you send can be read')
            # The panel's header: the site's icon before its host (the pill shows the host too,
            # higher up).
            host = max(app.find_all('label', '127.0.0.1'), key=lambda n: app.origin(n)[1])
            x, y = app.origin(host)
            height = host.get_extents(Atspi.CoordType.WINDOW).height
            icon = [p for row in app.desktop.pixels(x - 28, y, 24, height) for p in row if max(p) < 160]
            self.assertTrue(icon, 'an icon before the host')
            # A second press on the same button puts the panel away.
            app.click(button)
            app.wait_gone('check box', 'JavaScript')

            app.click(button)
            app.wait_for('check box', 'JavaScript')
            for _ in range(40):
                node = app.focused()
                if node is not None and node.get_name() == 'Hidden Elements…':
                    break
                app.press('Tab')
            else:
                raise AssertionError('"Hidden Elements…" never takes the keyboard')
            app.press('Return')
            app.wait_gone('check box', 'JavaScript')
            app.wait_for('label', 'Hidden elements')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
