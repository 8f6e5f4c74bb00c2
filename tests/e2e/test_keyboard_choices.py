"""Choices reached with the keyboard say so: a segment of the Look page shows a ring once Tab
reaches it, and in the Spaces page's icon grid the arrow keys stop on cells named for their
icon, where Return chooses it."""

import json
import time

from vimek_e2e import OneDesktop, e2e_main, until


def tab_until(app, names, steps=40):
    """Presses Tab until a control named one of `names` has the keyboard, and gives it."""
    for _ in range(steps):
        focused = app.focused()
        if focused is not None and focused.get_name() in names:
            return focused
        app.press('Tab')
        time.sleep(0.1)
    raise AssertionError(f'Tab never reached {names}')


class KeyboardChoices(OneDesktop):
    pages = {'/': '<title>Reading</title><p>Some text</p>'}

    def test_a_segment_reached_with_tab_shows_its_ring(self):
        app = self.launch([self.server.url('/')])
        app.wait_for('list item', 'Reading')
        app.press('ctrl+comma')
        app.click(app.wait_for('push button', 'Look'))
        solid = app.wait_for('push button', 'Solid')
        time.sleep(1)
        x, y = app.origin(solid)
        extents = app._settled_extents(solid)
        area = (x - 2, y - 2, extents.width + 4, extents.height + 4)
        glass = app.find('push button', 'Glass')
        gx, gy = app.origin(glass)
        glass_area = (gx - 2, gy - 2, extents.width + 4, extents.height + 4)
        before = {'Solid': app.desktop.pixels(*area), 'Glass': app.desktop.pixels(*glass_area)}
        focused = tab_until(app, ('Solid', 'Glass'))
        time.sleep(0.5)
        after = app.desktop.pixels(*(area if focused.get_name() == 'Solid' else glass_area))
        app.desktop.screenshot('segment-focus')
        changed = sum(1 for old, new in zip(sum(before[focused.get_name()], []), sum(after, [])) if old != new)
        # A ring round the segment changes a line of pixels along its edge.
        self.assertGreater(changed, extents.width, f'{focused.get_name()} looks the same with the keyboard on it')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_icon_grid_names_its_cells_and_return_chooses_one(self):
        app = self.launch([self.server.url('/')])
        app.wait_for('list item', 'Reading')
        app.press('ctrl+comma')
        app.click(app.wait_for('push button', 'Spaces'))
        app.click(app.wait_for('push button', 'Icon of', contains=True))
        cell = until('a cell of the grid to have the keyboard',
                     lambda: (f := app.focused()) is not None and f.get_role_name() != 'push button' and f, 10)
        names = [cell.get_name()]
        for key in ('Right', 'Right', 'Down'):
            app.press(key)
            until(f'{key} to move on', lambda: (f := app.focused()) is not None and f.get_name() != names[-1], 5)
            names.append(app.focused().get_name())
        for name in names:
            self.assertTrue(name and not name.startswith('Gtk'), names)
        chosen = names[-1]
        app.press('Return')
        app.wait_gone(name=chosen, seconds=10)
        self.assertEqual(app.quit(), 0, app.output())
        icons = [space['icon'] for space in json.loads((self.profile / 'session.json').read_text())['spaces']]
        # The chosen cell's icon is the space's now ("Document" is doc.text).
        self.assertIn(chosen.lower()[:3], icons[0], (names, icons))


if __name__ == '__main__':
    e2e_main()
