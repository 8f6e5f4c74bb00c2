"""Hide Something on This Page (Ctrl+Shift+H): Escape hides and keeps nothing; pointing at a
part of the page, Up to take its container and Return hide the container at once and keep a
selector for it on the site that leaves out the unstable id and state classes."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGE = """<title>P</title><body style="margin:0"><main>
<section class="card"><p>First card</p></section>
<section class="card is-open js-toggle active" id="card-1234" style="padding:8px"><div class="inner" style="height:100vh">Second</div>
</section></main><script>
setInterval(() => {
  const second = document.getElementById('card-1234');
  // The picker adds its highlight and its tip beside the body while it runs. The title
  // names the part of the second card that the highlight outlines, so that keys are
  // pressed only once the picker has seen the pointer.
  const box = document.documentElement.children.length > 2 ? document.documentElement.children[2] : null;
  let picking = box ? ' picking' : '';
  if (box && box.style.display === 'block') {
    for (const [name, part] of [['inner', second.firstElementChild], ['card', second]]) {
      const r = part.getBoundingClientRect();
      const near = (value, want) => Math.abs(parseFloat(value) - want) < 1;
      if (near(box.style.left, r.left) && near(box.style.top, r.top) && near(box.style.width, r.width) &&
          near(box.style.height, r.height)) picking += ' ' + name;
    }
  }
  document.title = 'P ' + getComputedStyle(second).display + picking;
}, 100);
</script>"""


class HideElement(unittest.TestCase):
    def test_escape_keeps_nothing_and_a_pick_is_kept_for_the_site(self):
        with PageServer({'/p': PAGE}) as server, Desktop() as desk:
            app = desk.launch([server.url('/p')])
            app.wait_for('list item', 'P block')
            win = app.window()
            extents = win.get_extents(0)
            point = (int(extents.width * 0.65), int(extents.height * 0.55))
            app.click(win, point=point)

            hint = 'Click anything on the page to hide it. Esc cancels.'
            app.press('ctrl+shift+h')
            app.wait_for('label', hint)
            app.wait_for('list item', 'P block picking', contains=True)
            desk.screenshot('element-picker')
            app.press('Escape')
            app.wait_gone('label', hint)
            app.wait_for('list item', 'P block')

            app.press('ctrl+shift+h')
            app.wait_for('list item', 'P block picking', contains=True)
            x, y = app.origin(win)
            # The picker follows the pointer: move it over the second card's inside, and wait
            # until the page has the pointer there (the engine passes motion on a moment
            # later). Up widens the choice to the card itself.
            desk.xdotool('mousemove', '--sync', str(x + point[0] + 5), str(y + point[1] + 5))
            desk.xdotool('mousemove', '--sync', str(x + point[0]), str(y + point[1]))
            app.wait_for('list item', 'P block picking inner')
            app.press('Up')
            app.wait_for('list item', 'P block picking card')
            app.press('Return')
            app.wait_for('list item', 'P none')
            app.wait_for('label', 'Hidden on 127.0.0.1, for good. Settings \u203a Sites shows it again.')
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['siteRules']['127.0.0.1']['hide'], ['section.card:nth-of-type(2)'])

            # The next visit hides it again.
            app = desk.launch([server.url('/p')])
            app.wait_for('list item', 'P none')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
