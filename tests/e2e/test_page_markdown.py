"""Copy Page as Markdown (Ctrl+Shift+Alt+C) puts the page's visible text on the desktop's
clipboard as Markdown under its title and address, leaving out every kind of text people can't
see; Copy a Picture of the Page, chosen in the main menu, puts a picture there."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

HIDDEN = [
    'style="opacity:0"', 'aria-hidden="true"', 'style="font-size:2px"',
    'style="position:absolute;clip:rect(0,0,0,0)"', 'style="clip-path:inset(50%)"',
    'style="position:absolute;left:-9999px"', 'style="visibility:hidden"', 'style="display:none"',
]
PAGE = ('<title>T</title><body><h1>Heading One</h1><p>Visible <a href="/next">a link</a> text.</p>'
        '<img alt="A cat" width="10" height="10"><ul><li>first</li><li>second</li></ul><pre>code line\n  second line</pre>'
        + ''.join(f'<p {style}>HIDDEN {n}</p>' for n, style in enumerate(HIDDEN)) + '<p>The end.</p>')


class PageMarkdown(unittest.TestCase):
    def test_markdown_and_picture_reach_the_clipboard(self):
        with PageServer({'/m': PAGE}) as server, Desktop() as desk:
            app = desk.launch([server.url('/m')])
            app.wait_for('list item', 'T')
            app.focus_window()
            app.press('ctrl+shift+alt+c')
            app.wait_for('label', 'Copied the page as Markdown')
            text = desk.clipboard_text()
            self.assertTrue(text.startswith(f'# T\n{server.url("/m")}\n\n# Heading One\n\n'), text)
            for piece in (f'Visible [a link]({server.url("/next")}) text.', '![A cat]', '\n- first', '\n- second',
                          '```\ncode line\n  second line\n```', 'The end.'):
                self.assertIn(piece, text)
            self.assertNotIn('HIDDEN', text)

            # The main menu's Edit menu, walked with keys.
            main = [b for b in app.find_all('push button') if 'menu' in b.get_name().lower()][0]
            app.click(main)
            # It opens with no item chosen; the first Down chooses the first.
            app.wait_menu()
            app.press('Down')
            until('the main menu', lambda: (f := app.focused()) and f.get_name() == 'Vimek', 10)
            app.press('Down', 'Down')
            until('"Edit"', lambda: app.focused().get_name() == 'Edit', 5)
            app.press('Return')
            for _ in range(20):
                if app.focused().get_name() == 'Copy a Picture of the Page':
                    break
                app.press('Down')
            self.assertEqual(app.focused().get_name(), 'Copy a Picture of the Page')
            app.press('Return')
            app.wait_for('label', 'Copied a picture of the page')
            width, height = until('a picture on the clipboard', desk.clipboard_image_size, 15, 0.3)
            self.assertGreater(width, 300)
            self.assertGreater(height, 300)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
