"""The agent does a task the way a person starts it: Agent mode in the panel, an
approval card allowed with a real click, and then the summary and the run log."""

import json
import re
import threading
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

SEARCH = ('<title>Mug search</title><form action="/results"><label>Query <input name="q" value="blue mugs">'
          '</label><button>Submit</button></form>')
RESULTS = '<title>Results</title><p>Three blue mugs.</p>'

state = {'server': None}
finish_released = threading.Event()
script = {'model': None}


def tool_turn(name, args):
    call = {'index': 0, 'id': 'call-' + name, 'function': {'name': name, 'arguments': json.dumps(args)}}
    events = 'data: ' + json.dumps({'choices': [{'delta': {'tool_calls': [call]}}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


def model(handler):
    return script['model'](handler)


def tool_results():
    bodies = [json.loads(r['body']) for r in state['server'].requests if r['path'] == '/v1/chat/completions']
    return [m for m in bodies[-1]['messages'] if m['role'] == 'tool']


def asking_model(handler):
    """Wants to leave for another host, then asks the user twice, then finishes."""
    results = tool_results()
    if not results:
        return tool_turn('navigate', {'url': state['server'].url('/elsewhere').replace('127.0.0.1', 'localhost'),
                                      'why': 'The other shop'})
    if len(results) == 1:
        return tool_turn('ask_user', {'question': 'Which colour do you want?', 'why': 'It matters'})
    if len(results) == 2:
        return tool_turn('ask_user', {'question': 'Which size do you want?', 'why': 'It matters too'})
    return tool_turn('finish', {'answer': 'Asked.'})


def agent_model(handler):
    """Looks at the page, clicks the element labelled Submit in the last snapshot, then
    finishes when the test says."""
    bodies = [json.loads(r['body']) for r in state['server'].requests if r['path'] == '/v1/chat/completions']
    messages = bodies[-1]['messages']
    tool_results = [m for m in messages if m['role'] == 'tool']
    if not tool_results:
        return tool_turn('snapshot', {'why': 'See the form'})
    if len(tool_results) == 1:
        snapshot = tool_results[-1]['content']
        line = next(l for l in snapshot.splitlines() if 'Submit' in l)
        ref = re.search(r'\[(e\d+)\]', line).group(1)
        return tool_turn('click', {'ref': ref, 'why': 'Send the search'})
    finish_released.wait(30)
    return tool_turn('finish', {'answer': 'Searched for blue mugs.'})


held = threading.Event()


def held_model(handler):
    """Wants to leave for another host once the test lets it; then waits there."""
    if not tool_results():
        held.wait(30)
        return tool_turn('navigate', {'url': state['server'].url('/elsewhere').replace('127.0.0.1', 'localhost'),
                                      'why': 'The other shop'})
    return tool_turn('ask_user', {'question': 'Anything else?', 'why': 'It matters'})


def questioning_model(handler):
    """Asks the user straight away, and waits there."""
    return tool_turn('ask_user', {'question': 'Which size do you want?', 'why': 'It matters'})


class AgentRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer({'/search': SEARCH, '/results': RESULTS, '/v1/chat/completions': model}).__enter__()
        cls.desk = Desktop().__enter__()
        state['server'] = cls.server

    @classmethod
    def tearDownClass(cls):
        finish_released.set()
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self):
        """The program with AI set up, on the search page, in a profile of this test's own."""
        self.desk.write_settings({'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        name = self.id().rsplit('.', 1)[-1]
        self.profile = self.desk.scratch / 'data' / name
        app = self.desk.launch([self.server.url('/search')], extra_env={'VIMEK_PROFILE': name})
        self.addCleanup(app.kill)
        app.wait_for('list item', 'Mug search')
        return app

    def test_click_is_allowed_on_its_card_and_the_run_is_logged(self):
        script['model'] = agent_model
        server = self.server
        self.addCleanup(finish_released.set)
        app = self.launch()

        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        field = app.wait_for('text', 'Tell the agent what to do')
        app.click(field)
        app.type('Search the shop for mugs')
        app.press('Return')

        # The click on the form's submit button waits for the user's OK.
        app.wait_for('label', 'Click \u201cSubmit\u201d?')
        app.wait_for('label', 'This sends:')
        self.assertIsNone(app.find('push button', 'Allow on This Site'))
        # Return on the card allows nothing.
        app.press('Return')
        app.wait_for('label', 'Click \u201cSubmit\u201d?')
        self.assertFalse(any(r['path'].startswith('/results') for r in server.requests))
        # The card may still be settling into place under a busy desktop; a click that
        # lands beside the button is tried again, as a person would.
        for _ in range(3):
            app.click(app.wait_for('push button', 'Allow'))
            try:
                app.wait_gone('label', 'Click \u201cSubmit\u201d?', seconds=8)
                break
            except AssertionError:
                continue
        until('the form to be sent', lambda: any(r['path'] == '/results?q=blue+mugs' for r in server.requests))

        finish_released.set()
        app.wait_for('label', 'Searched for blue mugs.')
        log = self.profile / 'agent-runs.json'
        until('the run log', lambda: log.exists())
        entries = json.loads(log.read_text())
        self.assertEqual(len(entries), 1)
        self.assertEqual(entries[0]['outcome'], 'done')
        self.assertEqual(entries[0]['summary'], 'Searched for blue mugs.')
        self.assertEqual(entries[0]['steps'][0], 'Look at the page \u2014 See the form')
        self.assertIn(server.url('/search'), entries[0]['pages'])

    def test_escape_refuses_a_card_and_done_answers_a_question(self):
        script['model'] = asking_model
        server = self.server
        app = self.launch()
        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        app.click(app.wait_for('text', 'Tell the agent what to do'))
        app.type('Find a mug elsewhere')
        app.press('Return')

        app.wait_for('label', 'Go to localhost?')
        app.wait_for('label', 'The agent wants to leave 127.0.0.1.')
        # Escape on the card refuses the step.
        until('the card to take the keyboard', lambda: app.focused() is not None
              and app.focused().get_name() == 'Your OK, please')
        # Return on the card allows nothing.
        app.press('Return')
        time.sleep(0.5)
        app.wait_for('label', 'Go to localhost?')
        self.assertFalse(any(r['path'] == '/elsewhere' for r in server.requests))
        app.press('Escape')
        app.wait_for('label', 'Which colour do you want?')
        self.assertFalse(any(r['path'] == '/elsewhere' for r in server.requests))
        self.assertEqual(tool_results()[-1]['content'], "The user didn't allow opening that site.")

        # Skip answers nothing; Done with an empty answer says "Done.".
        app.click(app.wait_for('push button', 'Skip'))
        app.wait_for('label', 'Which size do you want?')
        self.assertEqual(tool_results()[-1]['content'], "The user didn't answer.")
        app.click(app.wait_for('push button', 'Done'))
        app.wait_for('label', 'Asked.')
        self.assertEqual(tool_results()[-1]['content'], 'The user says: Done.')

    def test_a_card_leaves_the_keyboard_with_a_user_typing_elsewhere(self):
        script['model'] = held_model
        server = self.server
        self.addCleanup(held.set)
        app = self.launch()
        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        app.click(app.wait_for('text', 'Tell the agent what to do'))
        app.type('Find a mug elsewhere')
        app.press('Return')

        # While the agent thinks, the user goes to type an address.
        app.press('ctrl+l')
        palette = app.wait_for('text', 'Search or enter address')
        until('the palette to have the keyboard', lambda: (f := app.focused()) is not None
              and f.get_name() == palette.get_name())
        held.set()
        app.wait_for('label', 'Go to localhost?')
        time.sleep(1)
        focused = app.focused()
        self.assertEqual(focused and focused.get_name(), palette.get_name(), 'the card took the keyboard')
        app.type('abc')
        until('the typing to stay in the field',
              lambda: (f := app.focused()) is not None and (app.text_in(f) or '').endswith('abc'), 5)
        # The user's Escape closes the palette and refuses nothing.
        app.press('Escape')
        app.wait_gone('text', 'Search or enter address')
        time.sleep(0.5)
        app.wait_for('label', 'Go to localhost?')
        self.assertEqual(len(tool_results()), 0, 'a step was answered without the user')
        self.assertFalse(any(r['path'] == '/elsewhere' for r in server.requests))
        app.click(app.wait_for('push button', "Don't Allow"))
        app.wait_for('label', 'Anything else?')

    def test_the_palette_stops_the_run_and_shows_the_runs(self):
        script['model'] = questioning_model
        app = self.launch()
        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        app.click(app.wait_for('text', 'Tell the agent what to do'))
        app.type('Pick a mug for me')
        app.press('Return')
        app.wait_for('label', 'Which size do you want?')

        app.press('ctrl+k')
        app.wait_for('text', 'Search or enter address')
        app.type('Stop the Agent')
        results = app.wait_for('list', 'Results')
        row = app.wait_for('list item', 'Stop the Agent', within=results, contains=True)
        # The row names the goal it stops.
        self.assertIsNotNone(app.find(name='Pick a mug for me', within=row, contains=True)
                             or ('Pick a mug for me' in (row.get_description() or '')), app.output())
        app.press('Return')
        app.wait_for('label', 'Stopped. Nothing else will be clicked or typed.')

        # Once stopped, the palette has no stop row, and "Agent Runs" shows the log.
        app.press('ctrl+k')
        app.wait_for('text', 'Search or enter address')
        app.type('Agent Runs')
        results = app.wait_for('list', 'Results')
        app.wait_for('list item', 'Agent Runs', within=results, contains=True)
        self.assertIsNone(app.find('list item', 'Stop the Agent', within=results, contains=True))
        app.press('Return')
        until('the Agent Runs window', lambda: app.window('Agent Runs'))
        until('the stopped run in it', lambda: app.find('label', 'Pick a mug for me', within=app.window('Agent Runs'),
                                                        contains=True))


if __name__ == '__main__':
    e2e_main()
