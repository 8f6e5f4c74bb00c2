"""Everyday paths leave the program's log free of layout warnings, as well as of criticals
(which the harness fails on by itself): an agent run marks its tab without a badge that
shrinks below its own size, and a quote asked about and taken away again leaves the panel's
pages laid out."""

import json
import time
import unittest

from vimek_e2e import OneDesktop, e2e_main, until

ARTICLE = ('<title>Penguins</title><main>' + ''.join(
    f'<p>Emperor penguins walk up to {n} kilometres to reach their colonies, and the males keep the eggs '
    'warm on their feet for about two months while the females feed at sea.</p>' for n in range(40)) + '</main>')

# What a toolkit prints when a view asks for less room than its own content needs.
LAYOUT_WARNINGS = ('must not decrease below min', 'reports a minimum height', 'reports a minimum width',
                   'Expect overlapping widgets')


def tool_turn(name, args):
    call = {'index': 0, 'id': 'call-' + name, 'function': {'name': name, 'arguments': json.dumps(args)}}
    events = 'data: ' + json.dumps({'choices': [{'delta': {'tool_calls': [call]}}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


def model(handler):
    """An agent that looks at the page, then finishes; a plain answer to anything else."""
    body = json.loads(handler.body or b'{}')
    if body.get('tools'):
        if not any(m['role'] == 'tool' for m in body['messages']):
            return tool_turn('snapshot', {'why': 'See the page'})
        return tool_turn('finish', {'answer': 'Looked at the penguins.'})
    events = 'data: ' + json.dumps({'choices': [{'delta': {'content': 'They walk far.'}}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


class QuietLog(OneDesktop):
    pages = {'/article': ARTICLE, '/v1/chat/completions': model}

    def start(self):
        app = self.launch([self.server.url('/article')], settings={'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        app.wait_for('list item', 'Penguins')
        return app

    def assertQuiet(self, app):
        warnings = [line for line in app.output().splitlines() if any(w in line for w in LAYOUT_WARNINGS)]
        self.assertEqual(warnings, [])

    def test_an_agent_run_marks_its_tab_quietly(self):
        app = self.start()
        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        field = app.wait_for('text', 'Tell the agent what to do')
        app.click(field)
        app.type('Look at the penguins')
        app.press('Return')
        app.wait_for('label', 'Looked at the penguins.', seconds=40)
        time.sleep(0.5)
        self.assertQuiet(app)
        self.assertEqual(app.quit(), 0, app.output())

    def test_a_quote_asked_about_and_taken_away_again(self):
        app = self.start()
        app.focus_window()
        page = app.find('document web') or app.window()
        app.click(page)
        app.press('ctrl+a')
        app.click(page, button=3)
        app.wait_for('menu item', 'Ask Vimek')
        app.choose_menu_item('Ask Vimek')
        app.wait_for('menu item', 'Ask About This\u2026')
        app.choose_menu_item('Ask About This\u2026')
        remove = app.wait_for('push button', 'Remove the selection')
        app.click(remove)
        app.wait_gone('push button', 'Remove the selection')
        app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        time.sleep(0.5)
        self.assertQuiet(app)
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
