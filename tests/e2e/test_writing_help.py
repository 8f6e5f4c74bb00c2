"""Writing help in a page's text field: selecting its text shows the bar, Shorter asks the
fast model, and Replace puts the suggestion in as typing (the page hears an input event of the
kind typing makes). A password field never shows the bar."""

import json
import time
import unittest
import urllib.parse

from vimek_e2e import Desktop, PageServer, e2e_main, until

ORIGINAL = 'The quick brown fox jumps over the lazy dog and keeps running far away.'
SHORT = 'The fox jumps over the dog.'

PAGE = ('<title>Compose</title><body>'
        '<p><input id="p" type="password" value="hunter2secret" autofocus></p>'
        '<p><textarea id="t" cols="60" rows="4">' + ORIGINAL + '</textarea></p>'
        '<script>'
        'const t = document.getElementById("t");'
        't.addEventListener("input", (e) => fetch("/typed?k=" + e.inputType + "&v=" + encodeURIComponent(t.value)));'
        '</script></body>')


class WritingHelp(unittest.TestCase):
    def test_shorter_replaces_the_selection_as_typing(self):
        asked = []

        def model(handler):
            asked.append(json.loads(handler.body))
            return (200, {'Content-Type': 'application/json'}, json.dumps(
                {'choices': [{'message': {'role': 'assistant', 'content': '\n\u201c' + SHORT + '\u201d\n'},
                              'finish_reason': 'stop'}]}))

        with PageServer({'/compose': PAGE, '/v1/chat/completions': model}) as server, Desktop() as desk:
            desk.write_settings({'welcomed': True, 'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'main-model',
                'fastModel': 'fast-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/compose')])
            app.wait_for('list item', 'Compose')
            app.focus_window()
            time.sleep(1)
            # The password field has the keyboard: all of it selected shows no bar.
            app.press('ctrl+a')
            time.sleep(1.5)
            self.assertIsNone(app.find('push button', 'Shorter'))

            app.press('Tab')
            app.press('ctrl+a')
            shorter = app.wait_for('push button', 'Shorter', seconds=15)
            for chip in ('Rewrite', 'Fix Grammar'):
                self.assertIsNotNone(app.find('push button', chip))
            app.click(shorter)
            replace = app.wait_for('push button', 'Replace', seconds=30)
            app.wait_for('label', '%d \u2192 %d characters' % (len(ORIGINAL), len(SHORT)))
            self.assertEqual(len(asked), 1)
            self.assertEqual(asked[0]['model'], 'fast-model')
            self.assertIn('(shorter)', asked[0]['messages'][0]['content'])
            self.assertEqual(asked[0]['messages'][-1]['content'], '<text>' + ORIGINAL + '</text>')
            app.click(replace)

            def typed():
                return [urllib.parse.parse_qs(urllib.parse.urlsplit(p).query) for p in server.paths()
                        if p.startswith('/typed')]
            until('the suggestion typed in', lambda: typed() and typed()[-1]['v'] == [SHORT], 15)
            self.assertEqual(typed()[-1]['k'], ['insertText'], 'the page saw typing')
            self.assertEqual(len(typed()), 1)
            app.wait_gone('push button', 'Replace', seconds=10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
