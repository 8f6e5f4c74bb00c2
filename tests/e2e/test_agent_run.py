"""The agent does a task the way a person starts it: Agent mode in the panel, an
approval card allowed with a real click, and then the summary and the run log."""

import contextlib
import json
import re
import threading
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

SEARCH = ('<title>Mug search</title><form action="/results"><label>Query <input name="q" value="blue mugs">'
          '</label><button>Submit</button></form>')
RESULTS = '<title>Results</title><p>Three blue mugs.</p>'
NOTES = '<title>Notes</title><input autofocus aria-label=Notes oninput="document.title = \'typed \' + this.value">'
# A form that stays on the page when sent, and puts the caret back in its field, as many do.
MARK = ('<title>Mark</title><form onsubmit="this.elements[0].focus(); this.elements[1].textContent = \'Removed\';'
        ' return false"><input autofocus aria-label=Notes oninput="document.title = \'typed \' + this.value">'
        '<button>Remove it</button></form>')
ANSWER_FIELD = 'Your answer, or do it in the tab and press Done'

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


def keyboard_in(app, name):
    """True while the node named `name` has the keyboard."""
    focused = app.focused()
    return focused is not None and focused.get_name() == name


def open_palette(app):
    """Opens the palette and waits until its field has the keyboard; gives the field."""
    app.press('ctrl+l')
    palette = app.wait_for('text', 'Search or enter address')
    until('the palette to have the keyboard', lambda: keyboard_in(app, palette.get_name()))
    return palette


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


marking = threading.Event()


def marking_model(handler):
    """Once the test lets it, looks at the page, clicks its Remove it button (which sends the
    form, so asks the user first, showing the form's field on the card), and finishes."""
    results = tool_results()
    if not results:
        marking.wait(30)
        return tool_turn('snapshot', {'why': 'See the page'})
    if len(results) == 1:
        line = next(l for l in results[-1]['content'].splitlines() if 'Remove it' in l and re.search(r'\[e\d+\]', l))
        return tool_turn('click', {'ref': re.search(r'\[(e\d+)\]', line).group(1), 'why': 'Tidy up'})
    return tool_turn('finish', {'answer': 'Removed it.'})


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


asked = threading.Event()


def asked_later_model(handler):
    """Asks the user once the test lets it, twice, then finishes."""
    results = tool_results()
    if not results:
        asked.wait(30)
        return tool_turn('ask_user', {'question': 'Which size do you want?', 'why': 'It matters'})
    if len(results) == 1:
        return tool_turn('ask_user', {'question': 'Which colour do you want?', 'why': 'It matters too'})
    return tool_turn('finish', {'answer': 'Asked.'})


def in_alert(node, name):
    """Whether `node` lies in an alert named `name`."""
    while node is not None:
        if node.get_role_name() == 'alert' and node.get_name() == name:
            return True
        node = node.get_parent()
    return False


def two_runs_model(handler):
    """Finishes the first task at once; asks about the second one and waits there."""
    bodies = [json.loads(r['body']) for r in state['server'].requests if r['path'] == '/v1/chat/completions']
    users = ' '.join(str(m.get('content')) for m in bodies[-1]['messages'] if m['role'] == 'user')
    if 'first errand' in users:
        return tool_turn('finish', {'answer': 'First errand done.'})
    return tool_turn('ask_user', {'question': 'Which size do you want?', 'why': 'It matters'})


class AgentRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer({'/search': SEARCH, '/results': RESULTS, '/notes': NOTES, '/mark': MARK,
                                 '/v1/chat/completions': model}).__enter__()
        cls.desk = Desktop().__enter__()
        state['server'] = cls.server

    @classmethod
    def tearDownClass(cls):
        finish_released.set()
        asked.set()
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, case=None):
        """The program with AI set up, on the search page, in a profile of this test's own
        (and of the case's own, given one)."""
        self.desk.write_settings({'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        name = self.id().rsplit('.', 1)[-1] + ('-' + re.sub(r'\W+', '-', case) if case else '')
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

    def test_tab_and_return_allow_a_card_and_the_keyboard_goes_back(self):
        def from_composer(app):
            """The keyboard is still in the composer the task was typed in."""
            return lambda: app.text_in(app.find('text', 'Tell the agent what to do')) == 'abc'

        def from_page(app):
            """The user goes back to the page's field (the palette, closed, leaves the keyboard
            there) while the agent starts."""
            open_palette(app)
            app.press('Escape')
            app.wait_gone('text', 'Search or enter address')
            until('the page to have the keyboard', lambda: keyboard_in(app, 'WebKitWebView'))
            return lambda: app.find('list item', 'typed abc') is not None

        script['model'] = marking_model
        self.addCleanup(marking.set)
        for where, go in (('the composer', from_composer), ('the page', from_page)):
            with self.subTest(where=where):
                marking.clear()
                app = self.launch(where)
                try:
                    open_palette(app)
                    app.type(self.server.url('/mark'))
                    app.press('Return')
                    app.wait_for('list item', 'Mark')
                    self.start_agent(app, 'Mark the page')
                    typed = go(app)
                    marking.set()
                    app.wait_for('label', 'Click \u201cRemove it\u201d?')
                    until('the card to take the keyboard', lambda: keyboard_in(app, 'Your OK, please'))
                    # Tab walks from the card past the selectable field it shows onto its buttons,
                    # and Return presses Allow.
                    for _ in range(4):
                        if keyboard_in(app, 'Allow'):
                            break
                        app.press('Tab')
                        time.sleep(0.3)
                    self.assertTrue(keyboard_in(app, 'Allow'), 'Tab never reached Allow')
                    app.press('Return')
                    app.wait_gone('label', 'Click \u201cRemove it\u201d?')
                    # The keyboard went back where it was: the next typing lands there.
                    app.type('abc')
                    until('the typing to land where the keyboard was', typed, 10)
                    app.wait_for('label', 'Removed it.')
                finally:
                    # The next case's program would otherwise hand its window to this one.
                    app.kill()

    def test_escape_refuses_a_card_and_done_answers_a_question(self):
        script['model'] = asking_model
        server = self.server
        app = self.launch()
        self.start_agent(app, 'Find a mug elsewhere')

        app.wait_for('label', 'Go to localhost?')
        app.wait_for('label', 'The agent wants to leave 127.0.0.1.')
        # Escape on the card refuses the step.
        until('the card to take the keyboard', lambda: app.focused() is not None
              and app.focused().get_name() == 'Your OK, please')
        # It is an alert, which a screen reader speaks as it appears.
        self.assertEqual(app.focused().get_role_name(), 'alert')
        # Return on the card allows nothing.
        app.press('Return')
        time.sleep(0.5)
        app.wait_for('label', 'Go to localhost?')
        self.assertFalse(any(r['path'] == '/elsewhere' for r in server.requests))
        app.press('Escape')
        app.wait_for('label', 'Which colour do you want?')
        self.assertFalse(any(r['path'] == '/elsewhere' for r in server.requests))
        self.assertEqual(tool_results()[-1]['content'], "The user didn't allow opening that site.")

        # The question takes the keyboard that the answered card let go.
        until('the answer field to take the keyboard', lambda: keyboard_in(app, ANSWER_FIELD))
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
        self.start_agent(app, 'Find a mug elsewhere')

        # While the agent thinks, the user goes to type an address.
        palette = open_palette(app)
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

    @contextlib.contextmanager
    def asked_after(self, where, go):
        """The program started for the case `where`, with the agent on a task whose question
        comes only once `go(app)` has put the user where the case needs. Yields the program
        and what `go` returned; the program is gone afterwards, before the next case starts,
        which would otherwise hand its window to this one."""
        script['model'] = asked_later_model
        asked.clear()
        app = self.launch(where)
        try:
            self.start_agent(app, 'Pick a mug for me')
            went = go(app)
            asked.set()
            yield app, went
        finally:
            app.kill()

    def start_agent(self, app, task):
        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        app.click(app.wait_for('text', 'Tell the agent what to do'))
        app.type(task)
        app.press('Return')

    def test_a_question_takes_the_keyboard_from_a_user_with_the_agent(self):
        def in_panel(app):
            """The keyboard stays in the panel's composer while the agent starts."""

        def in_own_tab(app):
            """The palette, closed, leaves the keyboard in the page the agent works in."""
            open_palette(app)
            app.press('Escape')
            app.wait_gone('text', 'Search or enter address')
            until('the page to have the keyboard', lambda: keyboard_in(app, 'WebKitWebView'))

        for where, go in (('the assistant panel', in_panel), ("the agent's own tab", in_own_tab)):
            with self.subTest(where=where), self.asked_after(where, go) as (app, _):
                app.wait_for('label', 'Which size do you want?')
                until('the answer field to take the keyboard', lambda: keyboard_in(app, ANSWER_FIELD))
                # The card is an alert, which a screen reader speaks as it appears.
                self.assertTrue(in_alert(app.focused(), 'The agent is asking you'), 'the card is no alert')
                app.type('Large')
                app.press('Return')
                # The next question takes the keyboard too, and Escape in it skips it.
                app.wait_for('label', 'Which colour do you want?')
                self.assertEqual(tool_results()[-1]['content'], 'The user says: Large')
                until('the next answer field to take the keyboard', lambda: keyboard_in(app, ANSWER_FIELD)
                      and in_alert(app.focused(), 'The agent is asking you'))
                app.press('Escape')
                app.wait_for('label', 'Asked.')
                self.assertEqual(tool_results()[-1]['content'], "The user didn't answer.")

    def test_a_question_leaves_the_keyboard_with_a_user_typing_elsewhere(self):
        def in_palette(app):
            palette = open_palette(app)
            app.type('abc')
            until('the typing to reach the palette', lambda: (f := app.focused()) is not None
                  and (app.text_in(f) or '').endswith('abc'), 5)
            return lambda: (f := app.focused()) is not None and f.get_name() == palette.get_name() \
                and (app.text_in(f) or '').endswith('abcd')

        def in_another_page(app):
            app.open_tab(self.server.url('/notes'), 'Notes')
            app.type('ab')
            app.wait_for('list item', 'typed ab')
            return lambda: app.find('list item', 'typed abd') is not None

        for where, go in (('the palette', in_palette), ("another tab's page", in_another_page)):
            with self.subTest(where=where), self.asked_after(where, go) as (app, typed_on):
                app.wait_for('label', 'Which size do you want?', shown=False)
                time.sleep(1)
                # The keyboard stays where the user types.
                app.type('d')
                until('the typing to stay where it was', typed_on, 5)
                self.assertFalse(in_alert(app.focused(), 'The agent is asking you'), 'the card took the keyboard')
                # A reflexive Escape, there and then wherever it leaves the keyboard, answers nothing.
                app.press('Escape')
                time.sleep(0.5)
                app.press('Escape')
                time.sleep(1)
                self.assertEqual(len(tool_results()), 0, 'the question was answered without the user')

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

    def test_the_pill_stops_the_second_run_in_a_tab(self):
        script['model'] = two_runs_model
        app = self.launch()
        app.press('ctrl+j')
        app.click(app.wait_for(name='Agent'))
        app.click(app.wait_for('text', 'Tell the agent what to do'))
        app.type('Do the first errand')
        app.press('Return')
        app.wait_for('label', 'First errand done.')

        app.click(app.wait_for('text', 'Tell the agent what to do'))
        app.type('Do the second one')
        app.press('Return')
        app.wait_for('label', 'Which size do you want?')
        app.press('ctrl+j')
        app.wait_gone('label', 'Which size do you want?')
        # The pill over the page holds Review and the run's controls.
        review = app.wait_for('push button', 'Review')
        stop = app.wait_for('push button', 'Stop', within=review.get_parent())
        app.click(stop)
        log = self.profile / 'agent-runs.json'
        until('both runs in the log', lambda: log.exists() and len(json.loads(log.read_text())) == 2)
        outcomes = sorted(entry['outcome'] for entry in json.loads(log.read_text()))
        self.assertEqual(outcomes, ['done', 'stopped'])
        app.wait_gone('push button', 'Review')


if __name__ == '__main__':
    e2e_main()
