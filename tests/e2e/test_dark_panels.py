"""The site panel of a private window and of a dark one, and the sliders of dark settings, judged
by their pixels: the panel stands on its window's plate with every row readable, an off switch
shows its track, "Not secure" reads at 4.5:1, and a slider's unfilled track and knob stand out
from the card."""

import time

from vimek_e2e import Atspi, OneDesktop, contrast, e2e_main, has_state, text_contrast, until

PAGES = {'/': '<title>Plain page</title><p>Served over plain http, so the connection is not secure.'}
# The plates of the browser's named colours for dark and private windows.
PLATES = {'dark': (0x2a, 0x2a, 0x2d), 'private': (0x33, 0x31, 0x3d)}


def near(a, b, slack=8):
    return all(abs(x - y) <= slack for x, y in zip(a, b))


class DarkPanels(OneDesktop):
    pages = PAGES

    def patch(self, app, node, left=0, top=0, width=None, height=None):
        box = node.get_extents(Atspi.CoordType.WINDOW)
        x, y = app.origin(node)
        return self.desk.pixels(x + left, y + top, width or box.width - left, height or box.height - top)

    def check_tab_row(self, app, window, kind):
        """The tab's row reads on the column: a list's text takes the desktop theme's colour
        unless told, which on a light desktop is dark, and dark on a dark column is lost."""
        row = app.wait_for('list item', 'Plain page', within=window)
        _, ink, ratio = text_contrast(self.patch(app, row, 8, 4, None, row.get_extents(Atspi.CoordType.WINDOW).height - 8))
        self.assertGreaterEqual(ratio, 4.5, f'the tab row\'s title is {ink} on its row ({kind})')

    def check_site_panel(self, app, window, kind):
        app.click(app.wait_for('push button', 'Settings for this site', within=window))
        warning = app.wait_for('label', 'Not secure: what you send can be read')
        time.sleep(0.8)
        self.desk.screenshot(f'dark-panels-site-{kind}')
        # The panel is a surface of its own, whose parts the tree places within it: the X
        # window of the panel's size, less its shadow, is where they are on screen.
        panel = [node for node in app.find_all(None, 'Settings for this site') if node.get_role_name() != 'push button'][0]
        frame = panel.get_extents(Atspi.CoordType.WINDOW)
        best = None
        for wid in self.desk.shown_windows('--pid', str(app.pid)):
            values = dict(line.split('=', 1) for line in
                          self.desk.xdotool('getwindowgeometry', '--shell', wid).split() if '=' in line)
            w, h = int(values['WIDTH']), int(values['HEIGHT'])
            if w >= frame.width and h >= frame.height and (best is None or w * h < best[0]):
                best = (w * h, int(values['X']) + (w - frame.width) // 2 - frame.x,
                        int(values['Y']) + (h - frame.height) // 2 - frame.y)
        _, ax, ay = best

        def part(node, left=0, top=0, width=None, height=None):
            box = node.get_extents(Atspi.CoordType.WINDOW)
            return self.desk.pixels(ax + box.x + left, ay + box.y + top,
                                    width or box.width - left, height or box.height - top)

        rows = part(warning)
        backdrop, _, _ = text_contrast(rows)
        self.assertTrue(near(backdrop, PLATES[kind]), f'the panel stands on {backdrop} in a {kind} window')
        # The warning's own red, not the white of the site's name that may reach into its box.
        reds = [p for row in rows for p in row if p[0] - max(p[1], p[2]) > 40]
        self.assertTrue(reds, f'"Not secure" shows no red ({kind})')
        ink = max(reds, key=lambda p: contrast(p, backdrop))
        self.assertGreaterEqual(contrast(ink, backdrop), 4.5, f'"Not secure" is {ink} on {backdrop} ({kind})')
        # The private window's dark panel over a light desktop is where its buttons lost their
        # text to the desktop's colours.
        for name in ('Clear Cookies and Data', 'Open in') if kind == 'private' else ():
            button = app.wait_for('push button', name, contains=True, within=window)
            rows = part(button, 6, 6, None, None)
            _, ink, ratio = text_contrast([row[6:-6] for row in rows[:-6]])
            self.assertGreaterEqual(ratio, 4.5, f'"{name}" is {ink} on its row ({kind})')
        # Pretend to be Chrome is off by default: its track, right of the knob, stands out.
        track = [node for node in app.find_all(None, 'Pretend to be Chrome') if node.get_role_name() != 'label'][-1]
        box = track.get_extents(Atspi.CoordType.WINDOW)
        off = part(track, box.width * 3 // 5, box.height // 3, box.width // 4, box.height // 3)
        shade = max({pixel for row in off for pixel in row}, key=lambda pixel: contrast(pixel, PLATES[kind]))
        self.assertGreaterEqual(contrast(shade, PLATES[kind]), 1.4, f'the off track is {shade} ({kind})')
        # The permission choosers start on one line, whatever each one shows.
        expander = app.wait_for('push button', 'Permissions', within=panel).get_extents(Atspi.CoordType.WINDOW)
        self.desk.xdotool('mousemove', '--sync', str(ax + expander.x + 20), str(ay + expander.y + expander.height // 2))
        self.desk.xdotool('click', '1')
        kinds = ('Camera', 'Microphone', 'Notifications', 'Location', 'Autoplay', 'Pop-ups', 'Automatic downloads')
        choosers = until('the permission choosers', lambda: [
            node for node in app.find_all(None, within=panel)
            if node.get_name() in kinds and node.get_role_name() != 'label'] or None)
        # A chooser is a button inside a named holder: each one's outer edge counts.
        edges = {}
        for node in choosers:
            x = node.get_extents(Atspi.CoordType.WINDOW).x
            edges[node.get_name()] = min(x, edges.get(node.get_name(), x))
        self.assertEqual(len(edges), len(kinds), f'choosers for {sorted(edges)}')
        self.assertEqual(len(set(edges.values())), 1, f'the choosers start at {edges}')
        app.press('Escape')
        app.wait_gone('label', 'Not secure: what you send can be read')

    def test_the_site_panel_of_a_private_window_on_a_light_desktop(self):
        app = self.launch([self.server.url('/')], settings={'theme': 'light', 'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        app.wait_for('list item', 'Plain page')
        app.press('ctrl+shift+n')
        window = until('the private window', lambda: app.window('Private'))
        time.sleep(0.8)
        app.press('ctrl+l')
        app.type(self.server.url('/'))
        app.press('Return')
        until('the private tab', lambda: app.find('list item', 'Plain page', within=window))
        self.check_tab_row(app, window, 'private')
        self.check_site_panel(app, window, 'private')
        # The assistant of a private window says it is off before anything is typed.
        app.press('ctrl+j')
        field = app.wait_for('text', 'AI is off in private windows', within=window)
        self.assertFalse(has_state(field, 'enabled'), 'the composer takes no question it would refuse')
        chip = app.wait_for('push button', 'Summarise', within=window)
        self.assertFalse(has_state(chip, 'enabled'), 'a suggestion sends no question either')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_site_panel_and_sliders_of_a_dark_window(self):
        app = self.launch([self.server.url('/')], settings={'theme': 'dark'})
        app.wait_for('list item', 'Plain page')
        self.check_tab_row(app, app.window(), 'dark')
        self.check_site_panel(app, app.window(), 'dark')

        app.press('ctrl+comma')
        look = app.wait_for('push button', 'Look')

        def look_page():
            # A click while Settings still slides in can land beside the moving button: it
            # is pressed again until its page shows.
            found = app.find('slider', 'Page corners')
            if found is None:
                app.click(look)
            return found
        slider = until('the Look page with its sliders', look_page, 30, interval=3)
        time.sleep(0.8)
        self.desk.screenshot('dark-panels-slider')
        box = slider.get_extents(Atspi.CoordType.WINDOW)
        rows = self.patch(app, slider)
        # The card under the slider is the commonest colour; the knob is the lightest spot, and
        # the stretch right of it is the unfilled track.
        card = max({p for row in rows for p in row}, key=lambda p: sum(r.count(p) for r in rows))
        knob_x = max(range(box.width), key=lambda x: sum(rows[box.height // 2][x]))
        knob = rows[box.height // 2][knob_x]
        self.assertGreaterEqual(contrast(knob, card), 3, f'the knob is {knob} on the card {card}')
        unfilled = [row[x] for row in rows for x in range(min(knob_x + 16, box.width), box.width - 4)]
        self.assertTrue(unfilled, 'the knob stands at the end of its track')
        track = max(unfilled, key=lambda p: contrast(p, card))
        self.assertGreaterEqual(contrast(track, card), 3, f'the unfilled track is {track} on the card {card}')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
