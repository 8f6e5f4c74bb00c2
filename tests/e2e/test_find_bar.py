"""Find on page the user's way: the "3 of 12" counter counts only rendered text, Return
and Shift+Return step, a miss says so, Escape gives the keyboard back."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

FOXES = ('<title>Foxes</title><body style="font-size:40px">'
         '<p>A fox, a FOX and a Fox.</p>'
         '<p style="display:none">fox hidden</p>'
         '<textarea>fox in a field</textarea></body>')


def counter(app, text):
    return app.wait_for('label', text)


class FindBar(unittest.TestCase):
    def test_find_counts_rendered_matches_steps_and_gives_the_keyboard_back(self):
        with PageServer({'/': FOXES}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Foxes')
            page = app.wait_for('filler', 'WebKitWebView')
            app.click(page)
            app.press('ctrl+f')
            app.wait_for('text', 'Find on page')
            until('the find field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find on page')
            app.type('fox')
            # The hidden paragraph and the text area are not counted.
            counter(app, '1 of 3')
            app.press('Return')
            counter(app, '2 of 3')
            app.press('Return', 'Return')
            counter(app, '1 of 3')
            app.press('shift+Return')
            counter(app, '3 of 3')
            app.click(app.wait_for('push button', 'Previous Match'))
            counter(app, '2 of 3')
            app.press('ctrl+g')
            counter(app, '3 of 3')
            app.type('y')
            counter(app, 'No match')
            app.press('BackSpace')
            counter(app, '1 of 3')
            app.press('Escape')
            app.wait_gone('text', 'Find on page')
            until('the page to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView')
            # Reopened, the bar keeps the last query and goes on from it.
            app.press('ctrl+f')
            app.wait_for('text', 'Find on page')
            counter(app, '1 of 3')
            app.press('Return')
            counter(app, '2 of 3')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
