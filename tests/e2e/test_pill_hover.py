"""The address pill stays a light, solid surface while the real pointer rests on it, in the light
and the dark scheme: hovering it must never let the window behind show through."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {'/': '<title>Pill page</title><p>pill'}


def lightness(rgb):
    r, g, b = rgb
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def steady_pixel(desk, x, y):
    """The pixel once it stops changing (the pill fades its colour over a short moment)."""
    last = {'value': None}

    def settled():
        now = desk.pixel(x, y)
        same = now == last['value']
        last['value'] = now
        return now if same else None

    time.sleep(0.05)
    return until(f'the pixel at {x},{y} to settle', settled, 10, 0.25)


class PillHover(unittest.TestCase):
    def look(self, desk, server, theme):
        """The window behind the pill, the pill at rest and the pill under the pointer."""
        desk.write_settings({'theme': theme})
        app = desk.launch([server.url('/')])
        app.wait_for('list item', 'Pill page')
        pill = app.wait_for('push button', 'Address:', contains=True)
        left, top = app.origin(pill)
        extents = pill.get_extents(0)
        centre = left + extents.width // 2
        # Just inside the pill's top edge, above its text, and just above the pill, on the
        # window's own background.
        inside = (centre, top + 3)
        above = (centre, top - 4)
        # The pointer starts well away from the pill.
        desk.xdotool('mousemove', '--sync', str(centre + 600), str(top + 400))
        background = steady_pixel(desk, *above)
        resting = steady_pixel(desk, *inside)
        app.hover(pill)
        hovered = steady_pixel(desk, *inside)
        self.assertEqual(app.quit(), 0, app.output())
        return background, resting, hovered

    def test_hovering_the_pill_keeps_it_a_raised_surface_in_both_schemes(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            for theme in ('light', 'dark'):
                with self.subTest(theme=theme):
                    background, resting, hovered = self.look(desk, server, theme)
                    detail = f'background {background}, resting {resting}, hovered {hovered}'
                    # The pill is lighter than the window behind it, and hovering only lightens it.
                    self.assertGreater(lightness(resting), lightness(background) + 3, detail)
                    self.assertGreaterEqual(lightness(hovered), lightness(resting), detail)


if __name__ == '__main__':
    e2e_main()
