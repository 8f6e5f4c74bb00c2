"""Zooming a page with the keys and with Ctrl+scroll: the page's width in CSS pixels follows
the zoom, the page never hears the Ctrl+wheel, and a reload keeps the site's zoom."""

import re
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGE = """<title>Z</title><body style="height:3000px"><script>
let heard = 0;
addEventListener('wheel', e => { if (e.ctrlKey) heard++; show(); }, {passive: false});
function show() { document.title = 'Z ' + innerWidth + ' ' + heard; }
addEventListener('resize', show);
show();
</script>"""


class Zoom(unittest.TestCase):
    def test_keys_and_ctrl_scroll_zoom_the_page_per_site(self):
        with PageServer({'/z': PAGE}) as server, Desktop() as desk:
            app = desk.launch([server.url('/z')])
            pattern = re.compile(r'^Z (\d+) (\d+)$')

            def state():
                for node in app.find_all('list item'):
                    match = pattern.match(node.get_name() or '')
                    if match:
                        return int(match.group(1)), int(match.group(2))
                return None

            width, heard = until('the page to report its width', state)
            self.assertEqual(heard, 0)

            def zoomed_to(factor):
                return until(f'the page at {factor:g}', lambda: (s := state()) and abs(s[0] * factor - width) <= 2
                             and s, 10)

            app.focus_window()
            app.press('ctrl+equal')
            zoomed_to(1.1)
            app.press('ctrl+equal')
            zoomed_to(1.25)
            app.press('ctrl+minus')
            zoomed_to(1.1)

            # A reload keeps the site's zoom.
            app.press('ctrl+r')
            zoomed_to(1.1)

            win = app.window()
            extents = win.get_extents(0)
            point = (int(extents.width * 0.65), int(extents.height * 0.55))
            app.click(win, button=4, modifiers='ctrl', point=point)
            zoomed_to(1.25)
            app.click(win, button=5, modifiers='ctrl', point=point, count=3)
            _, heard = zoomed_to(0.9)
            self.assertEqual(heard, 0, 'the page heard no Ctrl+wheel')

            app.press('ctrl+0')
            zoomed_to(1.0)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
