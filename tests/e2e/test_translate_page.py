"""Translate Page with Ctrl+Alt+T: the page's text is sent to the AI provider and comes back
into the page in place; without AI set up the toast says where to set it up."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGE = """<title>T</title><body><h1 id="h">Good morning</h1><p id="p">  Hello world  </p>
<p translate="no"><b>Brand name</b></p><script>
setInterval(() => {
  document.title = 'T ' + [...document.querySelectorAll('h1, p')].map((e) => e.textContent.trim()).join(' | ');
}, 100);
</script>"""


def translations(handler):
    """An OpenAI-compatible provider that puts "[de] " before every text, answers reversed."""
    request = json.loads(handler.body)
    items = json.loads(request['messages'][-1]['content'])
    answers = [{'id': item['id'], 'text': '[de] ' + item['text']} for item in reversed(items)]
    body = {'choices': [{'message': {'role': 'assistant', 'content': json.dumps(answers)}}]}
    return (200, {'Content-Type': 'application/json'}, json.dumps(body))


class TranslatePage(unittest.TestCase):
    def test_ctrl_alt_t_asks_for_ai_then_translates_the_page_in_place(self):
        with PageServer({'/page': PAGE, '/v1/chat/completions': translations}) as server, Desktop() as desk:
            desk.write_settings({})
            app = desk.launch([server.url('/page')], extra_env={'VIMEK_PROFILE': 'without-ai'})
            app.wait_for('list item', 'T Good morning | Hello world | Brand name')
            app.focus_window()
            app.press('ctrl+alt+t')
            app.wait_for('label', 'Translating pages needs AI set up in Settings \u203a AI.')
            self.assertEqual(app.quit(), 0, app.output())

            desk.write_settings({'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'),
                'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/page')], extra_env={'VIMEK_PROFILE': 'with-ai'})
            app.wait_for('list item', 'T Good morning | Hello world | Brand name')
            app.focus_window()
            app.press('ctrl+alt+t')
            app.wait_for('list item', 'T [de] Good morning | [de] Hello world | Brand name')
            app.wait_for('label', 'Translated. Reload to see the original.')
            asked = [json.loads(r['body']) for r in server.requests if r['path'] == '/v1/chat/completions']
            self.assertEqual(len(asked), 1)
            self.assertEqual(json.loads(asked[0]['messages'][-1]['content']),
                             [{'id': '0', 'text': 'Good morning'}, {'id': '1', 'text': 'Hello world'}])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
