"""The site panel stays on the place it points at when a narrower window moves and narrows the
address pill: with the tabs on top the compact pill shows no tools, so the panel, opened from
the palette, points at the site's lock; its surface goes along, its arrow still under the lock."""

import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

PAGES = {'/page': '<title>Quiet page</title><p>Hello'}


def surfaces(app):
    """The program's X surfaces on screen as (x, y, width, height, id), largest first: the
    window, then its popups (the panel is a surface of its own)."""
    found = []
    for wid in app.desktop.shown_windows('--pid', str(app.pid)):
        shell = app.desktop.xdotool('getwindowgeometry', '--shell', wid, check=False)
        values = dict(line.split('=', 1) for line in shell.split() if '=' in line)
        if values:
            found.append((int(values['X']), int(values['Y']), int(values['WIDTH']), int(values['HEIGHT']), wid))
    return sorted(found, key=lambda s: -s[2] * s[3])


class SitePanelFollows(unittest.TestCase):
    def test_the_panel_follows_the_lock_when_the_window_narrows(self):
        # With the tabs on top the pill sits in the strip, which a narrower window moves left
        # and, narrower still, makes the pill narrower.
        with PageServer(PAGES) as server, Desktop() as desk:
            desk.write_settings({'layout': 'top'})
            app = desk.launch([server.url('/page')])
            app.wait_for('filler', 'WebKitWebView')
            lock = app.wait_for('image', 'Not secure')
            self.assertIsNone(app.find('push button', 'Settings for this site'), 'the compact pill shows no tools')
            app.press('ctrl+k')
            field = app.wait_for('text', 'Search or enter address')
            until('the palette to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
            app.type('Settings for 127')
            app.wait_for('list item', 'Settings for 127.0.0.1', contains=True)
            app.press('Return')
            app.wait_for('check box', 'JavaScript')

            def placed():
                """The lock's middle, its bottom edge, and the panel's surface from there."""
                x, _ = app.center(lock)
                bottom = app.origin(lock)[1] + lock.get_extents(Atspi.CoordType.WINDOW).height
                shown = surfaces(app)
                self.assertGreaterEqual(len(shown), 2, 'the panel has a surface of its own')
                px, py, width, height, _ = shown[1]
                return x, bottom, (px - x, py - bottom, width, height)

            x, _, panel = until('the panel to hold still', lambda: (a := placed()) == placed() and a)
            self.assertTrue(panel[0] < -50 and panel[0] + panel[2] > 50, f'the panel spans the lock: {panel}')
            self.assertTrue(-10 <= panel[1] < 30, f'the panel hangs below the lock: {panel}')

            # 700 wide, the pill is narrower than its 260 as well as further left.
            app.desktop.xdotool('windowsize', surfaces(app)[0][4], '700', '700')
            x, bottom, moved = until('the pill to move with the narrower window', lambda: (
                (a := placed())[0] < x - 200 and a == placed() and a))
            self.assertEqual(moved, panel, 'the panel stays where it was on the lock')
            # The arrow on screen: the panel's own colour right under the lock, and not
            # beside it, where the arrow narrows to its tip.
            arrow = app.desktop.pixel(x, bottom + 8)
            self.assertEqual(arrow, app.desktop.pixel(x, bottom + 20), 'the arrow is under the lock')
            self.assertNotEqual(arrow, app.desktop.pixel(x + 20, bottom + 8), 'the arrow is narrow')
            app.wait_for('check box', 'JavaScript')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
