"""Share as QR Code, chosen from the main menu or the palette with the keyboard, shows the
page's code over the window and holds the keyboard there: Tab goes round the card, never to
the controls behind the backdrop, and Return presses Done, after which the keyboard is back in
the page. Escape and a click beside the card put it away, a click on the card does not."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {'/notes': '<title>Field notes</title><p>notes'}


def inside(node, name):
    while node is not None:
        if node.get_role_name() == 'dialog' and node.get_name() == name:
            return True
        node = node.get_parent()
    return False


class QRSheet(unittest.TestCase):
    def share(self, app):
        buttons = [b for b in app.find_all('push button') if b.get_name() != 'More'
                   and ('MenuButton' in b.get_name() or 'menu' in b.get_name().lower())]
        app.click(buttons[0])
        # The menu opens with no item chosen; the first Down chooses the first.
        app.wait_menu()
        app.press('Down')
        until('the menu to open', lambda: (f := app.focused()) and f.get_name() == 'Vimek')
        for _ in range(20):
            if app.focused().get_name() == 'Bookmarks':
                break
            app.press('Down')
        app.press('Return', 'Down')
        for _ in range(10):
            if app.focused().get_name() == 'Share as QR Code':
                break
            app.press('Down')
        self.assertEqual(app.focused().get_name(), 'Share as QR Code')
        app.press('Return')
        return app.wait_for('dialog', 'Share as QR Code', seconds=10)

    def share_from_palette(self, app):
        app.press('ctrl+k')
        until('the palette field to have the keyboard',
              lambda: (f := app.focused()) and f.get_name() == 'Search or enter address', 10)
        app.type('Share as QR')
        app.wait_for('list item', 'Share as QR Code', within=app.wait_for('list', 'Results'))
        app.press('Return')
        return app.wait_for('dialog', 'Share as QR Code', seconds=10)

    def test_the_sheet_comes_and_goes_the_users_ways(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/notes')])
            app.wait_for('list item', 'Field notes')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            card = self.share(app)
            self.assertIsNotNone(app.find('image', 'QR code of this page', within=card))
            self.assertIsNotNone(app.find('label', server.url('/notes'), within=card))
            app.press('Escape')
            app.wait_gone('dialog', 'Share as QR Code', seconds=10)

            # From the menu or the palette, the card has the keyboard and Tab stays in it;
            # Return then presses Done and the page has the keyboard again.
            for opened in (self.share, self.share_from_palette):
                with self.subTest(opened.__name__):
                    opened(app)
                    until('the card to have the keyboard', lambda: inside(app.focused(), 'Share as QR Code'), 10)
                    for _ in range(3):
                        app.press('Tab')
                        time.sleep(0.2)
                        focused = app.focused()
                        self.assertTrue(inside(focused, 'Share as QR Code'),
                                        f'Tab went to {focused and focused.get_role_name()} "{focused and focused.get_name()}"')
                    app.press('Return')
                    app.wait_gone('dialog', 'Share as QR Code', seconds=10)
                    until('the page to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView', 10)
                    self.assertEqual(len(app.find_all('list item')), 1, 'a key went to the tab list behind the card')

            card = self.share(app)
            app.click(app.find('label', "Point your phone's camera at it", within=card))
            time.sleep(0.5)
            self.assertIsNotNone(app.find('dialog', 'Share as QR Code'))
            # The dimmed window beside the card: just inside the window's top-left corner.
            app.click(app.window(), point=(30, 120))
            app.wait_gone('dialog', 'Share as QR Code', seconds=10)

            card = self.share(app)
            app.click(app.find('push button', 'Done', within=card))
            app.wait_gone('dialog', 'Share as QR Code', seconds=10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
