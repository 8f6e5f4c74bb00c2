"""The site panel on a 640 × 480 screen, in light and dark windows: every control it shows lies
on the screen or inside its scrolled body, the wheel brings its last permission chooser and its
buttons into view, and on a big screen it still shows whole, with nothing to scroll."""

import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, _children, _role, e2e_main, until, visible

PAGES = {'/': '<title>Plain page</title><p>A page to open the site panel on.'}
CONTROLS = {'push button', 'check box', 'toggle button', 'combo box', 'switch', 'menu button'}
# The last permission chooser and the buttons below it, which the wheel brings into view.
LAST = ('Automatic downloads', 'Clear Cookies and Data', 'Hidden Elements…')
KINDS = ('Camera', 'Microphone', 'Notifications', 'Location', 'Autoplay', 'Pop-ups', 'Automatic downloads')


def inside(box, frame):
    return (box[0] >= frame[0] and box[1] >= frame[1]
            and box[0] + box[2] <= frame[0] + frame[2] and box[1] + box[3] <= frame[1] + frame[3])


class SitePanelShortScreen(unittest.TestCase):
    """Each case needs a screen of its own size, and a process holds one accessibility bus:
    the cases run as tests of their own."""

    def panel_surface(self, desk, app, panel):
        """The panel's screen origin: it is a surface of its own, whose parts the tree places
        within it, so the X window of its size (less its shadow) is where they are."""
        frame = panel.get_extents(Atspi.CoordType.WINDOW)
        best = None
        for wid in desk.shown_windows('--pid', str(app.pid)):
            values = dict(line.split('=', 1) for line in
                          desk.xdotool('getwindowgeometry', '--shell', wid).split() if '=' in line)
            w, h = int(values['WIDTH']), int(values['HEIGHT'])
            if w >= frame.width and h >= frame.height and (best is None or w * h < best[0]):
                x, y = int(values['X']) + (w - frame.width) // 2, int(values['Y']) + (h - frame.height) // 2
                best = (w * h, x - frame.x, y - frame.y, (x, y, frame.width, frame.height))
        self.assertIsNotNone(best, 'no X window holds the panel')
        return best[1:]

    def on_screen(self, desk, app, panel):
        """Each shown control of the panel as (name, screen box, box of the scrolled view that
        holds it or None), and the panel's frame on screen, its shadow left out."""
        ox, oy, surface = self.panel_surface(desk, app, panel)

        def box(node):
            e = node.get_extents(Atspi.CoordType.WINDOW)
            return (ox + e.x, oy + e.y, e.width, e.height)

        found = []

        def visit(node, view):
            if not visible(node):
                return
            if any(_role(c) == 'scroll bar' and visible(c) for c in _children(node)):
                view = box(node)
            if _role(node) in CONTROLS:
                found.append((node.get_name(), box(node), view))
            for child in _children(node):
                if _role(child) != 'scroll bar':
                    visit(child, view)

        visit(panel, None)
        return found, surface

    def assert_reachable(self, desk, app, panel, where):
        screen = (0, 0) + desk.size
        controls, surface = self.on_screen(desk, app, panel)
        faults = []
        for name, box, view in controls:
            if view is None and not (inside(box, screen) and inside(box, surface)):
                faults.append(f'"{name}" at {box}')
            elif view is not None and not (inside(view, screen) and inside(view, surface)):
                faults.append(f'the scrolled view of "{name}" at {view}')
        self.assertEqual(faults, [], f'{where}: controls out of reach on a {desk.size} screen')
        return controls

    def shown(self, desk, app, panel, name):
        """Whether the chooser or button `name` lies within the screen and its view."""
        screen = (0, 0) + desk.size
        for control, box, view in self.on_screen(desk, app, panel)[0]:
            if control == name and inside(box, screen) and (view is None or inside(box, view)):
                return True
        return False

    def check(self, size, theme, scrolls):
        with PageServer(PAGES) as server, Desktop(size=size) as desk:
            desk.write_settings({'theme': theme})
            app = desk.launch([server.url('/')])
            try:
                self.use_panel(desk, app, size, theme, scrolls)
            finally:
                app.kill()

    def use_panel(self, desk, app, size, theme, scrolls):
        app.wait_for('list item', 'Plain page')
        window = app.window()
        # The window fills the screen, as a maximised one on a small laptop.
        _, _, wid = app._x_window_origin(window)
        desk.xdotool('windowmove', wid, '0', '0')
        desk.xdotool('windowsize', wid, str(size[0]), str(size[1]))
        time.sleep(0.8)
        app.click(app.wait_for('push button', 'Settings for this site', within=window))
        app.wait_for('label', 'Not secure: what you send can be read')
        time.sleep(0.8)
        panel = [node for node in app.find_all(None, 'Settings for this site')
                 if node.get_role_name() != 'push button'][0]
        where = f'{theme} at {size[0]} × {size[1]}'
        desk.screenshot(f'site-panel-{theme}-{size[0]}-closed')
        self.assert_reachable(desk, app, panel, where)

        # The permissions open from the keyboard, as a user reaches a row out of view.
        for _ in range(30):
            focused = app.focused()
            if focused is not None and focused.get_name() == 'Permissions' and _role(focused) == 'push button':
                break
            app.press('Tab')
        else:
            raise AssertionError(f'{where}: the keyboard never reaches "Permissions"')
        app.press('Return')
        until('the permission choosers', lambda: [
            n for n in app.find_all(None, 'Automatic downloads', within=panel) if _role(n) != 'label'] or None)
        time.sleep(0.6)
        controls = self.assert_reachable(desk, app, panel, where + ', permissions open')
        held = {view for _, _, view in controls if view is not None}
        self.assertEqual(bool(held), scrolls, f'{where}: the body scrolls: {held}')
        if not scrolls:
            # The whole panel shows at once, its buttons with it.
            for name in KINDS + ('Clear Cookies and Data', 'Hidden Elements…', 'JavaScript'):
                self.assertTrue(self.shown(desk, app, panel, name), f'{where}: "{name}" shows')
            desk.screenshot(f'site-panel-{theme}-{size[0]}-open')
            app.press('Escape')
            app.check_log()
            return
        view = next(iter(held))
        point = (view[0] + view[2] // 2, view[1] + view[3] // 2)
        # The wheel over the body goes back up to the switches, then down to the last chooser.
        desk.xdotool('mousemove', '--sync', str(point[0]), str(point[1]))
        for _ in range(40):
            if self.shown(desk, app, panel, 'Block ads and trackers'):
                break
            desk.xdotool('click', '4')
            time.sleep(0.1)
        self.assertTrue(self.shown(desk, app, panel, 'Block ads and trackers'), f'{where}: the top comes back')
        desk.screenshot(f'site-panel-{theme}-{size[0]}-top')
        for _ in range(40):
            if all(self.shown(desk, app, panel, name) for name in LAST):
                break
            desk.xdotool('click', '5')
            time.sleep(0.1)
        for name in LAST:
            self.assertTrue(self.shown(desk, app, panel, name), f'{where}: "{name}" comes into view')
        desk.screenshot(f'site-panel-{theme}-{size[0]}-end')
        self.assertFalse(self.shown(desk, app, panel, 'Block ads and trackers'), f'{where}: the body moved')
        app.press('Escape')
        app.wait_gone('label', 'Not secure: what you send can be read')
        app.check_log()
        self.assertEqual(app.quit(), 0, app.output())

    def test_a_light_panel_on_a_short_screen_scrolls(self):
        self.check((640, 480), 'light', True)

    def test_a_dark_panel_on_a_short_screen_scrolls(self):
        self.check((640, 480), 'dark', True)

    def test_on_a_big_screen_the_panel_shows_whole(self):
        self.check((1920, 1080), 'light', False)


if __name__ == '__main__':
    e2e_main()
