"""The site panel stays on the address pill's "Settings for this site" button when a narrower
window moves the pill: its surface goes along, its arrow still under the button."""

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
    def test_the_panel_follows_its_button_when_the_window_narrows(self):
        # With the tabs on top the pill sits in the strip, which a narrower window moves left.
        with PageServer(PAGES) as server, Desktop() as desk:
            desk.write_settings({'layout': 'top'})
            app = desk.launch([server.url('/page')])
            page = app.wait_for('filler', 'WebKitWebView')
            app.hover(page)
            button = app.wait_for('push button', 'Settings for this site')
            app.click(button)
            app.wait_for('check box', 'JavaScript')

            def placed():
                """The button's middle, its bottom edge, and the panel's surface from there."""
                x, _ = app.center(button)
                bottom = app.origin(button)[1] + button.get_extents(Atspi.CoordType.WINDOW).height
                shown = surfaces(app)
                self.assertGreaterEqual(len(shown), 2, 'the panel has a surface of its own')
                px, py, width, height, _ = shown[1]
                return x, bottom, (px - x, py - bottom, width, height)

            x, _, panel = until('the panel to hold still', lambda: (a := placed()) == placed() and a)
            self.assertTrue(panel[0] < -50 and panel[0] + panel[2] > 50, f'the panel spans the button: {panel}')
            self.assertTrue(-10 <= panel[1] < 30, f'the panel hangs below the button: {panel}')

            app.desktop.xdotool('windowsize', surfaces(app)[0][4], '900', '700')
            x, bottom, moved = until('the pill to move with the narrower window', lambda: (
                (a := placed())[0] < x - 200 and a == placed() and a))
            self.assertEqual(moved, panel, 'the panel stays where it was on the button')
            # The arrow on screen: the panel's own colour right under the button, and not
            # beside it, where the arrow narrows to its tip.
            arrow = app.desktop.pixel(x, bottom + 8)
            self.assertEqual(arrow, app.desktop.pixel(x, bottom + 20), 'the arrow is under the button')
            self.assertNotEqual(arrow, app.desktop.pixel(x + 20, bottom + 8), 'the arrow is narrow')
            app.wait_for('check box', 'JavaScript')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
