"""A conversation ended with New chat, then another provider chosen in the AI settings: the
program keeps running, and the form shows the provider chosen."""

import json
import time
import unittest

from vimek_e2e import INTERACTIVE_ROLES, OneDesktop, e2e_main, until

ARTICLE = '<title>Penguins</title><main><p>Emperor penguins walk up to 120 kilometres.</p></main>'


def chat(handler):
    if 'slowly' in (handler.body or b'').decode():
        time.sleep(3)
    events = 'data: ' + json.dumps({'choices': [{'delta': {'content': 'They walk far.'}}]}) + '\n\n'
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


def control(app, name):
    return until(f'a control "{name}"', seconds=8, probe=lambda: next(
        (n for n in app.find_all(None, name) if n.get_role_name() in INTERACTIVE_ROLES), None))


class AIProviderSwitch(OneDesktop):
    pages = {'/article': ARTICLE, '/v1/chat/completions': chat}

    def test_new_chat_then_another_provider_in_the_settings(self):
        app = self.launch([self.server.url('/article')], settings={'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'),
            'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        app.wait_for('list item', 'Penguins')
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        app.click(field)
        app.type('How far do they walk?')
        app.press('Return')
        app.wait_for('label', 'They walk far.')
        app.click(app.wait_for('push button', 'New chat'))
        app.wait_gone('label', 'They walk far.')
        # A second question, left while its answer is still on its way.
        app.click(app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab'))
        app.type('Answer slowly')
        app.press('Return')
        app.wait_for('filler', 'Thinking')
        app.click(app.wait_for('push button', 'New chat'))

        app.press('ctrl+comma')
        app.wait_for('text', 'Find a setting')
        app.click(app.wait_for('push button', 'AI'))
        app.click(control(app, 'Provider'))
        app.wait_for('push button', 'OpenAI')
        app.choose_menu_item('OpenAI')
        app.wait_for('label', 'OpenAI')
        # The panel, still open beside the settings, goes on being drawn.
        app.click(app.find('push button', 'Close Settings'))
        app.wait_gone('text', 'Find a setting')
        # The panel beside the page now asks for the new provider's key.
        app.wait_for('push button', 'Set Up AI\u2026')
        self.assertEqual(app.quit(), 0, app.output())
        settings = json.loads((self.desk.config / 'settings.json').read_text())
        self.assertEqual(settings['aiConfig']['provider'], 'openai')


if __name__ == '__main__':
    e2e_main()
