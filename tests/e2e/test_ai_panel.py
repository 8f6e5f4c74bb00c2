"""The assistant panel, used the way a person does: Ctrl+J, a question about the page, a
cited answer with follow-ups, Escape, and the pitch while AI is not set up."""

import json
import threading
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, _name, e2e_main, has_state, until

ARTICLE = ('<title>Penguins</title><main><h1>Penguins</h1><p>Emperor penguins breed in the '
           'Antarctic winter and walk up to 120 kilometres to reach their colonies. The male keeps '
           'the egg warm on his feet for about two months while the female feeds at sea.</p>'
           '<p>Counted <span>v1.11.1,</span> <span>Aug</span>\n<b>2022</b></p></main>')

ANSWER = ('## Short answer\n\nEmperor penguins walk far to breed.[[1: walk up to 120 kilometres]]\n\n'
          '- The male keeps the egg warm\n- The female feeds at sea\n\n'
          'They were last counted in 2022.[[1: v1.11.1, Aug 2022]]\n\n'
          'Follow-ups: How cold does it get? | What do they eat?')


slow = threading.Event()  # while set, the provider takes its time to answer
released = threading.Event()


def chat_stream(handler):
    """An OpenAI-compatible provider that streams ANSWER in a few pieces."""
    if slow.is_set():
        released.wait(30)
    pieces = [ANSWER[i:i + 40] for i in range(0, len(ANSWER), 40)]
    events = ''.join('data: ' + json.dumps({'choices': [{'delta': {'content': p}}]}) + '\n\n' for p in pieces)
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


def tab_to(app, role, name):
    """Presses Tab until the control `name` of `role` has the keyboard, and gives it."""
    for _ in range(80):
        node = app.focused()
        if node is not None and node.get_role_name() == role and node.get_name() == name:
            return node
        app.press('Tab')
    raise AssertionError(f'{role} "{name}" never takes the keyboard')


class AIPanel(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer({'/article': ARTICLE, '/v1/chat/completions': chat_stream}).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        released.set()
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, settings):
        self.desk.write_settings(settings)
        self.first = len(self.server.requests)
        profile = self.id().rsplit('.', 1)[-1]
        app = self.desk.launch([self.server.url('/article')], extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
        app.wait_for('list item', 'Penguins')
        return app

    def provider_requests(self):
        # Only this test's: the server serves every test of the class.
        return [json.loads(r['body']) for r in self.server.requests[self.first:]
                if r['path'] == '/v1/chat/completions']

    def test_pitch_until_ai_is_set_up_and_ctrl_j_toggles(self):
        app = self.launch({})
        self.assertIsNone(app.find(name='Bring your own AI'))
        app.press('ctrl+j')
        app.wait_for('label', 'Bring your own AI')
        self.assertIsNone(app.find('entry', contains=True, name='Ask'))
        self.assertEqual(app.unnamed_controls(), [])
        app.press('ctrl+j')
        app.wait_gone('label', 'Bring your own AI')

    def set_up_ai(self):
        return self.launch({'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'),
            'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})

    def test_quitting_after_an_answer_and_closing_the_panel_ends_cleanly(self):
        # Taking the window down while the panel still slides out ends the slide, and what
        # runs at its end must not reach the panel's slot once the window's parts are gone.
        for way in ('ctrl+q', 'SIGTERM', 'SIGTERM at once'):
            with self.subTest(quit_by=way):
                app = self.set_up_ai()
                app.press('ctrl+j')
                field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
                until('the composer to have the keyboard',
                      lambda: app.focused() and app.focused().get_name() == field.get_name())
                app.type('What do penguins do?')
                app.press('Return')
                app.wait_for('label', 'The female feeds at sea')
                # Quit while the panel still slides out, and once it is all the way out.
                app.press('ctrl+j')
                if way != 'SIGTERM at once':
                    app.wait_gone('label', 'The female feeds at sea')
                    time.sleep(0.5)
                if way == 'ctrl+q':
                    app.focus_window()
                    app.press('ctrl+q')
                    app.wait_for('dialog', 'Quit Vimek?')
                    app.press('Return')
                    until('the program to quit', lambda: app.process.poll() is not None, 20)
                    status = app.process.returncode
                else:
                    status = app.quit()
                self.assertEqual(status, 0, app.output())
                self.assertNotIn('CRITICAL', app.output())

    def test_escape_stops_an_answer_and_return_keeps_text_meanwhile(self):
        slow.set()
        self.addCleanup(slow.clear)
        app = self.set_up_ai()
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        until('the composer to have the keyboard', lambda: app.focused() and app.focused().get_name() == field.get_name())
        app.type('Tell me slowly')
        app.press('Return')
        app.wait_for('filler', 'Thinking')
        # A second question while the first runs is not sent and stays in the field.
        app.type('And then?')
        app.press('Return')
        app.wait_for('push button', 'Stop')
        app.press('Escape')
        app.wait_for('label', 'Stopped.')
        app.wait_gone('filler', 'Thinking')
        app.wait_for('push button', 'Send')
        self.assertEqual(len(self.provider_requests()), 1)
        # Return now sends the kept text, in one user turn with the stopped question.
        app.press('Return')
        until('the second request', lambda: len(self.provider_requests()) == 2)
        messages = self.provider_requests()[1]['messages']
        self.assertEqual([m['role'] for m in messages], ['system', 'user'])
        self.assertTrue(messages[1]['content'].endswith('Tell me slowly\n\nAnd then?'), messages[1]['content'])
        released.set()

    def test_question_about_the_page_gets_a_cited_answer(self):
        app = self.set_up_ai()
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        until('the composer to have the keyboard', lambda: app.focused() and app.focused().get_name() == field.get_name())
        app.type('What do penguins do?')
        app.press('Return')
        app.wait_for('label', 'What do penguins do?')
        app.wait_for('label', 'Short answer')
        app.wait_for('label', 'The female feeds at sea')
        # The answer's citation shows as a superscript number; the marker itself is gone.
        answer = app.wait_for('label', contains=True, name='Emperor penguins walk far to breed.')
        self.assertIn('\u00b9', answer.get_name())
        self.assertNotIn('[[', answer.get_name())
        # Follow-ups of the newest answer, without the "Follow-ups:" line.
        app.wait_for('push button', 'How cold does it get?')
        self.assertIsNone(app.find('label', contains=True, name='Follow-ups:'))

        # The provider got the page, read from the tab, and the question.
        sent = self.provider_requests()
        self.assertEqual(len(sent), 1)
        user = sent[0]['messages'][-1]['content']
        self.assertTrue(user.startswith('<page n="1" title="Penguins" url="' + self.server.url('/article') + '">'), user)
        self.assertIn('walk up to 120 kilometres', user)
        # Words set apart only by white space between elements stay apart.
        self.assertIn('Counted v1.11.1, Aug 2022', user)
        self.assertTrue(user.endswith('What do penguins do?'), user)
        self.assertIn('cite it right after the sentence', sent[0]['messages'][0]['content'])

        # A follow-up asks again; the page is not sent a second time.
        app.click(app.find('push button', 'What do they eat?'))
        until('the second request', lambda: len(self.provider_requests()) == 2)
        second = self.provider_requests()[1]['messages']
        self.assertEqual(second[-1]['content'], 'What do they eat?')
        self.assertEqual([m['role'] for m in second], ['system', 'user', 'assistant', 'user'])
        self.assertEqual(app.unnamed_controls(), [])

    def test_shift_tab_from_the_composer_reaches_the_answers_controls_past_its_text(self):
        app = self.set_up_ai()
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        until('the composer to have the keyboard', lambda: app.focused() and app.focused().get_name() == field.get_name())
        app.type('What do penguins do?')
        app.press('Return')
        app.wait_for('push button', 'How cold does it get?')
        app.wait_for('push button', 'Copy Answer')
        # Up past the answer's buttons, the question and the answer are text, no stops, and
        # no dead end either: Shift+Tab goes on past them to the sources and the panel's top.
        stops = []
        for _ in range(12):
            app.press('shift+Tab')
            time.sleep(0.2)
            focused = app.focused()
            stops.append((focused.get_role_name(), focused.get_name()) if focused else None)
            if stops[-1] == ('push button', 'New chat'):
                break
        self.assertIn(('push button', 'Copy Answer'), stops)
        self.assertIn(('push button', 'Source 1: Penguins'), stops)
        self.assertEqual(stops[-1], ('push button', 'New chat'), stops)
        self.assertEqual([stop for stop in stops if stop is None or stop[0] == 'label'], [], stops)

    def test_ask_about_this_gives_the_composer_the_keyboard(self):
        app = self.set_up_ai()
        page = app.wait_for('filler', 'WebKitWebView')
        # Twice: once as the panel first opens, once while it is open already.
        for question in ('why', 'how'):
            with self.subTest(question):
                box = page.get_extents(Atspi.CoordType.WINDOW)
                # The article's text selected, the page's menu asks about it.
                point = (box.x + 60, box.y + 30)
                app.click(page, point=point)
                app.press('ctrl+a')
                time.sleep(0.5)
                app.click(page, point=point, button=3)
                app.wait_menu()
                app.focus_menu_item('Ask Vimek')
                app.press('Return')
                app.focus_menu_item('Ask About This\u2026')
                app.press('Return')
                field = app.wait_for('text', contains=True, name='Ask')
                until('the composer to have the keyboard',
                      lambda: (f := app.focused()) is not None and f.get_role_name() == 'text' and 'Ask' in f.get_name(), 10)
                app.type(question)
                until(f'"{question}" in the composer', lambda: app.text_in(app.focused()) == question, 5)
                app.press('ctrl+a', 'BackSpace')
                del field

    def click_citation(self, app, sentence):
        """Clicks the citation after `sentence`: the superscript link drawn in the link
        colour, found on screen and reached with the pointer."""
        answer = app.wait_for('label', contains=True, name=sentence)
        box = answer.get_extents(Atspi.CoordType.WINDOW)
        x, y = app.origin(answer)
        rows = self.desk.pixels(x, y, box.width, box.height)
        link = [(i, j) for j, row in enumerate(rows) for i, (r, g, b) in enumerate(row) if b > r + 60 and b > g + 20]
        self.assertTrue(link, 'the citation is drawn as a link')
        app.click(answer, point=(box.x + sum(i for i, _ in link) // len(link), box.y + sum(j for _, j in link) // len(link)))

    def test_a_citation_opens_the_find_bar_on_its_passage(self):
        app = self.set_up_ai()
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        until('the composer to have the keyboard', lambda: app.focused() and app.focused().get_name() == field.get_name())
        app.type('What do penguins do?')
        app.press('Return')
        app.wait_for('label', contains=True, name='Emperor penguins walk far to breed.')
        app.wait_for('push button', 'How cold does it get?')
        self.click_citation(app, 'Emperor penguins walk far to breed.')
        bar = app.wait_for('text', 'Find on page')
        until('the find bar to hold the passage', lambda: app.text_in(bar) == 'walk up to 120 kilometres', 10)
        # It found the passage once on the page, and says so without a Return.
        app.wait_for('label', '1 of 1', seconds=5)

        # With another search counted in the bar, a citation of a passage that runs across
        # the page's elements and a line break of its source counts that passage at once,
        # and never shows the numbers of the search before.
        app.click(bar)
        app.press('ctrl+a')
        app.type('the')
        until('"the" to be counted', lambda: any(_name(n).startswith('1 of ') and _name(n) != '1 of 1'
                                               for n in app.find_all('label')), 10)
        self.click_citation(app, 'They were last counted in 2022.')
        until('the find bar to hold the second passage', lambda: app.text_in(bar) == 'v1.11.1, Aug 2022', 10)
        app.wait_for('label', '1 of 1', seconds=5)

    def test_the_agent_log_opens_from_the_more_menu_and_the_ai_settings(self):
        app = self.set_up_ai()
        column_more = app.find_all('push button', 'More')
        app.press('ctrl+j')
        app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        more = until('the panel\'s More button', lambda: [
            b for b in app.find_all('push button', 'More') if all(b != c for c in column_more)])[0]
        app.click(more)
        app.wait_for('push button', 'Agent Runs\u2026')
        app.focus_menu_item('Agent Runs\u2026')
        app.press('Return')
        log = until('the Agent Runs panel', lambda: app.window('Agent Runs'))
        app.click(app.wait_for('push button', 'Close', within=log))
        until('the panel to close', lambda: app.window('Agent Runs') is None)

        # The AI settings have the same log, and the switch that turns writing help off.
        app.focus_window(app.find('list item', 'Penguins'))
        app.press('ctrl+comma')
        app.wait_for('text', 'Find a setting')
        app.click(app.wait_for('push button', 'AI'))
        # Both rows are below the provider's form: the keyboard goes to them, which brings
        # them into view.
        writing = tab_to(app, 'check box', 'Writing help in text fields')
        self.assertTrue(has_state(writing, 'checked'))
        app.press('space')
        until('the switch to turn off', lambda: not has_state(writing, 'checked'))
        tab_to(app, 'push button', 'Show Agent Runs\u2026')
        app.press('Return')
        until('the Agent Runs panel again', lambda: app.window('Agent Runs'))
        self.assertEqual(app.quit(), 0, app.output())
        settings = json.loads((self.desk.config / 'settings.json').read_text())
        self.assertIs(settings.get('aiWritingHelp'), False)


if __name__ == '__main__':
    e2e_main()
