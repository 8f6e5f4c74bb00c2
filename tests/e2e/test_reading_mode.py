"""Reading mode: Ctrl+Shift+R shows the article alone and takes it away again, leaving the page
exactly as it was, scrolled where it was; Escape closes it; the address pill's tools show on
hover, copy the link, and keep the reading button while the page is read. A document without
a body says it can't be read that way."""

import re
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

ARTICLE = ''.join(f'<p>Paragraph {n} of the story, with enough words to read for a while.</p>' for n in range(40))
PAGE = f"""<title>R</title><body><nav>Menu</nav><article><h1>The Story</h1>{ARTICLE}</article>
<footer>Footer</footer><div style="height:3000px"></div><script>
function hash(text) {{ let h = 0; for (const c of text) h = (h * 31 + c.charCodeAt(0)) | 0; return h >>> 0; }}
function state() {{
  const on = document.getElementById('__vimek_reader') ? 'on' : 'off';
  const html = document.documentElement.outerHTML.replace(/<title>[^<]*<\\/title>/, '');
  return on + ' ' + Math.round(scrollY) + ' ' + hash(html);
}}
scrollTo(0, 400);
setInterval(() => {{ document.title = 'R ' + state(); }}, 100);
</script>"""
# The article holds 85 % of the paragraph text and sits in a section that holds the rest.
WORDS = ' '.join(['Articleword'] * 14)
STORY = f"""<title>S</title><body><section><p>{'Outsideword ' * 12}</p><article>
{''.join(f'<p>{WORDS}</p>' for _ in range(5))}</article></section><script>
setInterval(() => {{
  const reader = document.getElementById('__vimek_reader');
  if (!reader) return;
  const text = reader.shadowRoot.textContent;
  document.title = 'S ' + reader.shadowRoot.querySelector('.meta').textContent + ' ' +
      text.includes('Articleword') + ' ' + text.includes('Outsideword');
}}, 100);
</script>"""
XML = ('<?xml version="1.0"?><note>No body here</note>', 'application/xml')


class ReadingMode(unittest.TestCase):
    def test_reader_toggles_and_leaves_the_page_as_it_was(self):
        routes = {'/r': PAGE, '/s': STORY, '/x': (200, {'Content-Type': XML[1]}, XML[0])}
        with PageServer(routes) as server, Desktop() as desk:
            app = desk.launch([server.url('/r')])
            pattern = re.compile(r'^R (on|off) (\d+) (\d+)$')

            def state():
                for node in app.find_all('list item'):
                    match = pattern.match(node.get_name() or '')
                    if match:
                        return match.group(1), int(match.group(2)), int(match.group(3))
                return None

            before = until('the page to report its state', lambda: (s := state()) and s[1] == 400 and s)
            self.assertEqual(before[0], 'off')
            win = app.window()
            extents = win.get_extents(0)
            # A click on the page gives it the keys, as a reader's would.
            app.click(win, point=(int(extents.width * 0.65), int(extents.height * 0.8)))

            app.press('ctrl+shift+r')
            until('the reader', lambda: (s := state()) and s[0] == 'on')
            desk.screenshot('reading-mode')
            app.press('ctrl+shift+r')
            self.assertEqual(until('the reader to go', lambda: (s := state()) and s[0] == 'off' and s), before)

            app.press('ctrl+shift+r')
            until('the reader again', lambda: (s := state()) and s[0] == 'on')
            app.press('Escape')
            self.assertEqual(until('Escape to close it', lambda: (s := state()) and s[0] == 'off' and s), before)

            # The pill's tools: only on hover at first.
            pill = app.wait_for('push button', 'Address:', contains=True)
            desk.xdotool('mousemove', '--sync', '5', str(extents.height - 5))
            app.wait_gone('push button', 'Copy link')
            self.assertIsNone(app.find('push button', 'Reading mode'))
            app.hover(pill)
            copy = app.wait_for('push button', 'Copy link')
            desk.screenshot('pill-tools')
            app.click(copy)
            until('the link on the clipboard', lambda: desk.clipboard_text() == server.url('/r'), 15, 0.3)
            app.click(app.wait_for('push button', 'Reading mode'))
            until('the reader from the pill', lambda: (s := state()) and s[0] == 'on')
            # While the page is read, its button stays at rest.
            desk.xdotool('mousemove', '--sync', '5', str(extents.height - 5))
            app.wait_gone('push button', 'Copy link')
            self.assertIsNotNone(app.find('push button', 'Reading mode'))

            # Of a section and the article inside it, the article is read; a short one takes a minute.
            app.open_tab(server.url('/s'), 'S')
            app.press('ctrl+shift+r')
            app.wait_for('list item', 'S 127.0.0.1\u00b71 min read true false')

            app.open_tab(server.url('/x'), '127.0.0.1')
            app.press('ctrl+shift+r')
            app.wait_for('label', "This page can't be shown in reading mode.")
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
