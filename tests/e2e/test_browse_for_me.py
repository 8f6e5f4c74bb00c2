"""Browse for Me from the palette: the catalogue row puts "?? " in the field, the question
goes to a loopback results page, two result pages are read in background tabs, and the
answer page cites them; the background tabs are gone at the end."""

import json
import time
import unittest
import urllib.parse

from vimek_e2e import Desktop, PageServer, e2e_main, until

PENGUINS = ('<title>Penguin huddles</title><main><h1>Huddles</h1><p>Emperor penguins huddle in groups of '
            'thousands to survive the Antarctic winter, taking turns at the cold edge of the group. '
            'A huddle can keep its inner birds at close to body temperature while the wind outside '
            'blows at two hundred kilometres an hour.</p></main>')
WINTER = ('<title>Antarctic winter</title><main><h1>Winter</h1><p>The Antarctic winter lasts from March '
          'to September. Temperatures fall below minus forty degrees and the sun does not rise for weeks '
          'near the coast, where the emperor penguins breed and keep their eggs warm on their feet.</p></main>')
QUESTION = 'Why do penguins <script> huddle?'


class BrowseForMe(unittest.TestCase):
    def test_the_palette_row_asks_and_the_answer_cites_the_pages_read(self):
        answers = []

        def model(handler):
            body = json.loads(handler.body)
            answers.append(body)
            text = ('```html\n<p>They share warmth.<a href="%s">[1]</a></p>'
                    '<meta http-equiv="refresh" content="0;url=%s">\n```') % (urls[0], server.url('/gone'))
            return (200, {'Content-Type': 'application/json'},
                    json.dumps({'choices': [{'message': {'role': 'assistant', 'content': text}, 'finish_reason': 'stop'}]}))

        def results(handler):
            # The engine's redirect link, then a plain one.
            first = '//duckduckgo.com/l/?uddg=' + urllib.parse.quote(urls[0], safe='') + '&amp;rut=1'
            return ('<div><a class="result__a" href="%s">Huddles</a></div>'
                    '<div><a class="result__a" href="%s">Winter</a></div>') % (first, urls[1])

        with PageServer({'/start': '<title>Start</title><p>start', '/penguins': PENGUINS, '/winter': WINTER,
                         '/html/': results, '/v1/chat/completions': model}) as server, Desktop() as desk:
            urls = [server.url('/penguins').replace('127.0.0.1', 'localhost'), server.url('/winter')]
            desk.write_settings({'welcomed': True, 'aiEnabled': True, 'webSearchURL': server.url('/html/'), 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'main-model',
                'fastModel': 'fast-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/start')])
            tabs = app.wait_for('list', 'Tabs')
            app.wait_for('list item', 'Start', within=tabs)
            app.focus_window()
            app.press('ctrl+k')
            app.wait_for('text', 'Search or enter address')
            app.type('Browse for Me')
            row = app.wait_for('list item', 'Browse for Me', within=app.find('list', 'Results'))
            app.hover(row)
            app.press('Return')
            # The palette opens again and takes "?? " a moment later; only then does the
            # question's first row browse (with "? " it would ask the page, bare it would search).
            app.wait_for('text', 'Search or enter address')
            time.sleep(0.5)
            app.type(QUESTION)
            app.wait_for('list item', QUESTION, within=app.find('list', 'Results'))
            app.press('Return')

            app.wait_for('label', 'Your answer is ready, with 2 sources.', contains=True, seconds=60)
            answer = app.wait_for('list item', QUESTION, within=tabs)
            until('the background tabs to close', lambda: [
                n.get_name() for n in app.find_all('list item', within=tabs)] == ['Start', QUESTION])
            self.assertIsNotNone(answer)

            self.assertEqual(len(answers), 1)
            self.assertEqual(answers[0]['model'], 'main-model')
            user = answers[0]['messages'][-1]['content']
            self.assertTrue(user.startswith('Question: ' + QUESTION + '\n\n<source n="1" url="%s">\n# Penguin huddles\n'
                                            % urls[0]), user)
            self.assertIn('<source n="2" url="%s">\n# Antarctic winter' % urls[1], user)
            # What the answer page shows, read the way Copy Page as Markdown reads it: the
            # question as text, the citation and the sources as links; its refresh never ran.
            app.focus_window()
            app.press('ctrl+shift+alt+c')
            app.wait_for('label', 'Copied the page as Markdown')
            text = desk.clipboard_text()
            self.assertIn('# ' + QUESTION + '\n', text)
            self.assertIn('They share warmth.[[1]](%s)' % urls[0], text)
            self.assertIn('[Antarctic winter](%s)' % urls[1], text)
            self.assertIn('Browse for Me \u00b7 read 2 pages', text)
            self.assertNotIn('```', text)
            self.assertNotIn('/gone', server.paths())
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
