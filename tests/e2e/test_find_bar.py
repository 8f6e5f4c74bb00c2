"""Find on page the user's way: the "3 of 12" counter counts only rendered text, Return
and Shift+Return step, a miss says so, Escape gives the keyboard back, and typing into the
reopened bar replaces the query it kept. The highlights follow
what the field says and go with Escape, and each tab counts its own search."""

import time

from vimek_e2e import OneDesktop, PageServer, e2e_main, until

FOXES = ('<title>Foxes</title><body style="font-size:40px">'
         '<p>A fox, a FOX and a Fox.</p>'
         '<p style="display:none">fox hidden</p>'
         '<textarea>fox in a field</textarea></body>')


# Letters "n" on the first line, the word "needle" only on the second.
LETTERS = ('<title>Letters</title><body style="margin:0;font:40px monospace">'
           '<p style="margin:0;height:80px">nnnnnnnn nnnnnnnn</p>'
           '<p style="margin:0;height:80px">needle and needle</p></body>')
MANY = '<title>Many %s</title><body>' + 'fox ' * 40 + '</body>'
# Text the engine's find matches as it is shown: across elements and a line break of the
# source, and with curly quotation marks for straight ones.
SHOWN = ('<title>Shown</title><body style="font-size:30px"><p>Don\u2019t stop. Don\u2019t go.</p>'
         '<p>Counted <span>v1.11.1,</span> <span>Aug</span>\n<b>2022</b>, a \u201csecret\u201d count.</p></body>')
# Three ninjas on each of sixty lines, and a June at the end of each.
NINJAS = '<title>Ninjas</title><body>' + '<p>A ninja, another ninja and a third ninja in June.</p>' * 60 + '</body>'


def counter(app, text):
    return app.wait_for('label', text)


class FindBar(OneDesktop):
    def test_find_counts_rendered_matches_steps_and_gives_the_keyboard_back(self):
        with PageServer({'/': FOXES}) as server:
            app = self.launch([server.url('/')])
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
            # Reopened, the kept query is selected: what the user types replaces it.
            app.press('Escape')
            app.wait_gone('text', 'Find on page')
            app.press('ctrl+f')
            field = app.wait_for('text', 'Find on page')
            counter(app, '1 of 3')
            app.type('FOX')
            until('the typed query to replace the kept one', lambda: app.text_in(field) == 'FOX', 5)
            counter(app, '1 of 3')
            self.assertEqual(app.quit(), 0, app.output())

    def line(self, app, page, row):
        """The pixels of one of the LETTERS page's two lines, as the display shows them."""
        x, y = app.origin(page)
        time.sleep(0.5)
        return app.desktop.pixels(x + 10, y + row * 80 + 10, 500, 60)

    def test_highlights_follow_the_query_and_go_with_escape(self):
        with PageServer({'/': LETTERS}) as server:
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Letters')
            page = app.wait_for('filler', 'WebKitWebView')
            app.click(page)
            plain = [self.line(app, page, 0), self.line(app, page, 1)]

            app.press('ctrl+f')
            until('the find field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find on page')
            app.type('n')
            counter(app, '1 of 19')
            letters_found = self.line(app, page, 0)
            self.assertNotEqual(letters_found, plain[0], 'the matches of "n" are highlighted')
            app.type('eedle')
            counter(app, '1 of 2')
            typed = [self.line(app, page, 0), self.line(app, page, 1)]
            self.assertNotEqual(typed[0], letters_found, 'the letters stay highlighted for "needle"')
            self.assertNotEqual(typed[1], plain[1], 'the needles are highlighted')

            app.press('Escape')
            app.wait_gone('text', 'Find on page')
            until('the highlights to go', lambda: [self.line(app, page, 0), self.line(app, page, 1)] == plain)
            self.assertEqual(app.quit(), 0, app.output())

    def test_the_current_match_is_marked_apart_from_the_others(self):
        with PageServer({'/': LETTERS}) as server:
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Letters')
            page = app.wait_for('filler', 'WebKitWebView')
            app.click(page)
            app.press('ctrl+f')
            until('the find field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find on page')
            app.type('needle')
            counter(app, '1 of 2')
            x, y = app.origin(page)

            def orange(left):
                """How many pixels of one "needle" on the second line are the current match's orange."""
                time.sleep(0.5)
                rows = app.desktop.pixels(x + left, y + 90, 130, 60)
                return sum(1 for row in rows for r, g, b in row if r > 220 and 110 < g < 190 and b < 100)

            # The first needle is the current match, the second only highlighted; Return
            # moves the mark.
            self.assertGreater(orange(2), 500)
            self.assertLess(orange(268), 50)
            app.press('Return')
            counter(app, '2 of 2')
            self.assertGreater(orange(268), 500)
            self.assertLess(orange(2), 50)
            self.assertEqual(app.quit(), 0, app.output())

    def test_a_new_tab_counts_its_own_search_from_the_first_match(self):
        with PageServer({'/one': MANY % 'One', '/two': MANY % 'Two'}) as server:
            app = self.launch([server.url('/one')])
            app.wait_for('list item', 'Many One')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.press('ctrl+f')
            until('the find field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find on page')
            app.type('fox')
            counter(app, '1 of 40')
            app.press('shift+Return')
            counter(app, '40 of 40')

            app.press('Escape')
            app.open_tab(server.url('/two'), 'Many Two')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.press('ctrl+f')
            app.wait_for('text', 'Find on page')
            counter(app, '1 of 40')
            app.press('Return')
            counter(app, '2 of 40')
            self.assertEqual(app.quit(), 0, app.output())

    def find_after_a_click(self, server, title):
        """The page `title` opened, clicked (which gives it a caret to search from) and its
        find bar opened with the keyboard in its field: the program and the field."""
        app = self.launch([server.url('/')])
        app.wait_for('list item', title)
        app.click(app.wait_for('filler', 'WebKitWebView'))
        app.press('ctrl+f')
        field = app.wait_for('text', 'Find on page')
        until('the find field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find on page')
        return app, field

    def test_typing_at_an_ordinary_pace_refines_the_search_from_the_top(self):
        with PageServer({'/': NINJAS}) as server:
            app, field = self.find_after_a_click(server, 'Ninjas')
            # A person types a key every tenth of a second or so; each one refines the
            # search, which stays on the first match from the top.
            self.desk.xdotool('type', '--delay', '120', 'ninja')
            until('the typed query', lambda: app.text_in(field) == 'ninja', 10)
            counter(app, '1 of 180')
            time.sleep(1.0)
            counter(app, '1 of 180')
            # Stepped on to the second line, a new query typed over the old one is found
            # from the top again, not from where the old one had got to.
            for _ in range(5):
                app.press('Return')
            counter(app, '6 of 180')
            app.press('ctrl+a')
            self.desk.xdotool('type', '--delay', '120', 'june')
            until('the new query', lambda: app.text_in(field) == 'june', 10)
            counter(app, '1 of 60')
            app.press('Return')
            counter(app, '2 of 60')
            app.press('ctrl+a')
            self.desk.xdotool('type', '--delay', '100', 'ninja')
            until('the query typed again', lambda: app.text_in(field) == 'ninja', 10)
            counter(app, '1 of 180')
            self.assertEqual(app.quit(), 0, app.output())

    def test_the_counter_counts_text_as_the_page_shows_it(self):
        with PageServer({'/': SHOWN}) as server:
            app, field = self.find_after_a_click(server, 'Shown')
            for query, count in [("don't", '1 of 2'), ('v1.11.1, aug 2022', '1 of 1'), ('"secret"', '1 of 1')]:
                with self.subTest(query=query):
                    app.press('ctrl+a')
                    app.type(query)
                    until(f'the field to hold {query}', lambda: app.text_in(field) == query, 10)
                    counter(app, count)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
