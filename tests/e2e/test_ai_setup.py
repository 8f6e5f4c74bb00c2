"""Setting up AI the way a person does: the panel's pitch, "Set Up AI…", a custom provider
with a key, Save and Test; then a question about two tabs, one added with an @-mention, and
a source chip that brings its tab back."""

import json
import unittest

from vimek_e2e import INTERACTIVE_ROLES, Desktop, PageServer, e2e_main, until

ARTICLE = ('<title>Penguins</title><main><h1>Penguins</h1><p>Emperor penguins breed in the '
           'Antarctic winter and walk up to 120 kilometres to reach their colonies.</p></main>')
OTHER = ('<title>Seals</title><main><h1>Seals</h1><p>Leopard seals hunt penguins along the '
         'edge of the pack ice, mostly in summer.</p></main>')

ANSWER = 'Penguins walk far; seals wait for them.[[2: walk up to 120 kilometres]]'


def chat(handler):
    """An OpenAI-compatible provider: a short answer to the test, a cited one to questions."""
    body = json.loads(handler.body or b'{}')
    if not body.get('stream'):
        return (200, {'Content-Type': 'application/json'},
                json.dumps({'choices': [{'message': {'role': 'assistant', 'content': 'ready'},
                                         'finish_reason': 'stop'}]}))
    events = 'data: ' + json.dumps({'choices': [{'delta': {'content': ANSWER}}]}) + '\n\n'
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


def control(app, name):
    """The shown control named `name`, whatever its role (a title beside it is skipped)."""
    return until(f'a control "{name}"', seconds=8, probe=lambda: next(
        (n for n in app.find_all(None, name) if n.get_role_name() in INTERACTIVE_ROLES), None))


def move_focus_to(app, name, steps=30):
    """Presses Tab until the control named `name` has the keyboard."""
    for _ in range(steps):
        app.press('Tab')
        focused = app.focused()
        if focused is not None and focused.get_name() == name:
            return
    raise AssertionError(f'Tab never reached "{name}"')


class AISetup(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer({'/article': ARTICLE, '/other': OTHER, '/v1/chat/completions': chat}).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def provider_requests(self):
        return [r for r in self.server.requests if r['path'] == '/v1/chat/completions']

    def test_set_up_a_provider_then_ask_about_a_mentioned_tab_and_follow_its_source(self):
        app = self.desk.launch([self.server.url('/article'), self.server.url('/other')])
        self.addCleanup(app.kill)
        app.wait_for('list item', 'Seals')
        app.press('ctrl+j')
        app.click(app.wait_for('push button', 'Set Up AI\u2026'))

        # The settings' AI page in the window: AI is off until switched on, then the form shows.
        switch = control(app, 'Use AI in Vimek')
        app.click(switch)
        app.click(control(app, 'Provider'))
        app.wait_for('push button', 'Custom')
        app.choose_menu_item('Custom')
        base = control(app, 'Base URL')
        # Custom keeps the address and model chosen before; they are typed over.
        app.click(base)
        app.press('ctrl+a')
        app.type(self.server.url('/v1'))
        app.press('Return')
        app.click(control(app, 'Model'))
        app.press('ctrl+a')
        app.type('fake-model')
        app.press('Return')
        app.click(control(app, 'API key'))
        app.type('sk-e2e-key')
        # The button is below the fold: Tab moves the keyboard there and scrolls it into view.
        move_focus_to(app, 'Save and Test')
        app.press('space')
        app.wait_for('label', 'Working: \u201cready\u201d')
        test = self.provider_requests()[-1]
        self.assertEqual(test['headers'].get('Authorization'), 'Bearer sk-e2e-key')
        self.assertEqual(app.unnamed_controls(), [])
        # The settings close as they opened, in the window, and give it back to its page.
        app.click(app.find('push button', 'Close Settings'))
        app.wait_gone('push button', 'Save and Test')

        # The panel now has the composer; an @-mention adds the other tab.
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        app.click(field)
        app.type('Who hunts whom? @peng')
        app.click(app.wait_for('push button', 'Penguins'))
        field = app.wait_for('text', 'Ask about these tabs \u00b7 @ adds a tab')
        app.press('Return')
        app.wait_for('label', 'Who hunts whom?')
        until('the answer', lambda: len(self.provider_requests()) == 2)
        user = json.loads(self.provider_requests()[-1]['body'])['messages'][-1]['content']
        self.assertIn('<page n="1" title="Seals"', user)
        self.assertIn('<page n="2" title="Penguins"', user)
        self.assertTrue(user.endswith('Who hunts whom?'), user)

        # The chip of the cited page brings its tab to the front.
        app.click(app.wait_for('push button', 'Source 2: Penguins'))
        until('the penguins tab to be selected', lambda: app.selected_names() == ['Penguins'])


if __name__ == '__main__':
    e2e_main()
