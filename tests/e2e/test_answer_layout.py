"""Long answers in the assistant panel, read the user's way, in a wide window and at 640 px:
list items at the size of the paragraphs around them, a plain wheel over a wide table moving
the conversation (Shift with the wheel, or a sideways wheel, moving the table), an agent run's
new steps, its question and its summary coming into view above the composer unless the user
has scrolled up to read, every part of the panel (the run card, its question and approval
cards, the composer and the header) within the panel's edges at 640 px, and the palette
keeping off the panel."""

import json
import threading
import time
import unittest

from gi.repository import GLib
from vimek_e2e import Atspi, Desktop, PageServer, _children, _name, _role, _states, e2e_main, until

TWIN = 'Twin line of words'
COLUMNS = ['Name', 'Colour', 'Size', 'Price', 'Weight', 'Origin', 'Material', 'Stock']
TABLE_ANSWER = (
    'An answer about the page.\n\n' + TWIN + '\n\n' + f'- {TWIN}\n- Another point\n\n'
    + '| ' + ' | '.join(COLUMNS) + ' |\n|' + '---|' * len(COLUMNS) + '\n'
    + ''.join(f'| Mug {i} | Blue and white | Large | 12 euros | 300 g | Portugal | Stoneware | {i} left |\n'
              for i in range(12))
    + '\n' + ''.join(f'Paragraph {i} after the table, long enough to wrap in the panel.\n\n' for i in range(30)))
LONG_ANSWER = ''.join(f'Paragraph {i} of a long answer, long enough to wrap in the panel.\n\n' for i in range(40))
STEPS = 6
QUESTION = 'Which colour do you want?'
ANSWER_FIELD = 'Your answer, or do it in the tab and press Done'
SUMMARY_END = 'Summary sentence 29.'

script = {'model': None, 'server': None}


def events(pieces):
    return (200, {'Content-Type': 'text/event-stream'},
            ''.join('data: ' + json.dumps({'choices': [{'delta': {'content': p}}]}) + '\n\n' for p in pieces)
            + 'data: [DONE]\n\n')


def streamed(text):
    """An answer of `text` in pieces of 300 characters."""
    return events([text[i:i + 300] for i in range(0, len(text), 300)])


def tool_turn(name, args):
    call = {'index': 0, 'id': f'call-{name}-{time.monotonic()}',
            'function': {'name': name, 'arguments': json.dumps(args)}}
    return (200, {'Content-Type': 'text/event-stream'},
            'data: ' + json.dumps({'choices': [{'delta': {'tool_calls': [call]}}]}) + '\n\ndata: [DONE]\n\n')


class Run:
    """A model that answers the question with a long answer, then, as the agent, looks at the
    page STEPS times, asks QUESTION and finishes with a long summary. The look that makes step
    n waits for gates[n] when there is one."""

    def __init__(self, *held):
        self.gates = {n: threading.Event() for n in held}

    def __call__(self, handler):
        body = json.loads(script['server'].requests[-1]['body'])
        if not body.get('tools'):
            return streamed(LONG_ANSWER)
        looked = sum(1 for m in body['messages'] if m['role'] == 'tool')
        if looked < STEPS:
            if looked + 1 in self.gates:
                self.gates[looked + 1].wait(60)
            time.sleep(0.4)
            return tool_turn('snapshot', {'why': f'Look again, step {looked + 1}'})
        if looked == STEPS:
            return tool_turn('ask_user', {'question': QUESTION, 'why': 'It matters'})
        return tool_turn('finish', {'answer': 'Done. ' + ' '.join(f'Summary sentence {i}.' for i in range(30))})


def extents(node):
    box = node.get_extents(Atspi.CoordType.WINDOW)
    return box.x, box.y, box.width, box.height


def beyond_panel(app):
    """Shown parts of the assistant panel that reach past its left or right side, where the
    panel cuts them off. The walk goes through the nodes GTK gives no place of their own (a
    stack's pages), whose children are the composer and the conversation."""
    panel = app.find('panel', 'Vimek AI')
    edge = panel.get_extents(Atspi.CoordType.WINDOW)
    faults = []

    def look(node):
        states = _states(node)
        if states is None or not states.contains(Atspi.StateType.VISIBLE):
            return
        try:
            box = node.get_extents(Atspi.CoordType.WINDOW)
        except Exception:
            box = None
        if box is not None:
            if box.width <= 0 or box.height <= 0:
                return
            if box.x < edge.x - 1 or box.x + box.width > edge.x + edge.width + 1:
                faults.append(f'{_role(node)} "{_name(node)[:40]}" spans x {box.x}..{box.x + box.width}'
                              f' of the panel\'s {edge.x}..{edge.x + edge.width}')
        for child in _children(node):
            look(child)
    look(panel)
    return faults


def attribute(node, name):
    return Atspi.Text.get_attribute_run(node, 0, True)[0].get(name)


class AnswerLayout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer({
            '/article': '<title>Shop</title><p>A page about mugs.</p>',
            '/v1/chat/completions': lambda handler: script['model'](handler),
        }).__enter__()
        script['server'] = cls.server
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, model, width=None, height=900):
        """The program with AI set up on the shop page, its window `width` wide (the screen's
        width when none), and its panel open with the composer ready."""
        # One program at a time: a second one would hand its page to the first and leave.
        if getattr(self, 'app', None) is not None:
            self.app.kill()
        script['model'] = model
        self.desk.write_settings({'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'fake-model',
            'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        profile = f'{self.id().rsplit(".", 1)[-1]}-{width or "wide"}'
        app = self.desk.launch([self.server.url('/article')], extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
        self.app = app
        app.wait_for('list item', 'Shop')
        if width:
            wid = self.desk.shown_windows('--pid', str(app.pid))[0]
            self.desk.xdotool('windowsize', wid, str(width), str(height))
            time.sleep(0.8)
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        until('the composer to have the keyboard', lambda: app.focused() and app.focused().get_name() == field.get_name())
        return app

    def ask(self, app, question):
        app.type(question)
        app.press('Return')
        app.wait_for('push button', 'Copy Answer', seconds=60)
        time.sleep(0.5)

    def ink_width(self, app, label):
        """How wide the dark pixels of `label`'s first line are on screen."""
        x, y = app.origin(label)
        _, _, width, height = extents(label)
        rows = self.desk.pixels(x, y, width, min(height, 24))
        dark = [c for row in rows for c, pixel in enumerate(row) if sum(pixel) < 3 * 128]
        self.assertTrue(dark, f'nothing drawn for "{label.get_name()}"')
        return max(dark) - min(dark) + 1

    def test_list_items_read_at_the_size_of_paragraphs(self):
        for width in (None, 640):
            with self.subTest(width=width or 'wide'):
                app = self.launch(lambda handler: streamed(TABLE_ANSWER), width)
                self.ask(app, 'Tell me about the mugs')
                twins = app.find_all('label', TWIN, shown=False)
                self.assertEqual(len(twins), 2, [t.get_name() for t in twins])
                paragraph, item = twins
                # Bring both lines on screen: the list item follows the paragraph.
                panel_x, _ = app.center(app.find('label', 'Paragraph 29 after', contains=True))
                for _ in range(80):
                    if extents(paragraph)[1] > 60:
                        break
                    self.desk.xdotool('mousemove', str(panel_x), '400', 'click', '4')
                    time.sleep(0.05)
                time.sleep(0.5)
                self.desk.screenshot(f'answer-twins-{width or "wide"}')
                self.assertEqual(attribute(item, 'size'), attribute(paragraph, 'size'))
                self.assertLessEqual(abs(self.ink_width(app, item) - self.ink_width(app, paragraph)), 1)
                self.assertEqual(app.quit(), 0, app.output())

    def test_a_plain_wheel_over_a_wide_table_scrolls_the_conversation(self):
        for width in (None, 640):
            with self.subTest(width=width or 'wide'):
                app = self.launch(lambda handler: streamed(TABLE_ANSWER), width)
                self.ask(app, 'Tell me about the mugs')
                cell = app.find('label', 'Mug 5', shown=False)
                last = app.find('label', 'Paragraph 29 after', contains=True)
                panel_x, panel_y = app.center(last)
                # The wheel over the answer's text brings the table up to the middle of the list.
                self.desk.xdotool('mousemove', str(panel_x), str(panel_y))
                for _ in range(80):
                    if 150 < extents(cell)[1] < 400:
                        break
                    self.desk.xdotool('click', '4')
                    time.sleep(0.08)
                time.sleep(0.5)
                x, y = app.origin(cell)
                self.desk.xdotool('mousemove', str(x + 8), str(y + 6))
                time.sleep(0.3)
                self.desk.screenshot(f'answer-table-{width or "wide"}')

                def turned(*keys, button):
                    """Where the cell is after two notches of `button` with `keys` held."""
                    before = extents(cell)
                    for key in keys:
                        self.desk.xdotool('keydown', key)
                    self.desk.xdotool('click', '--repeat', '2', '--delay', '80', button)
                    for key in keys:
                        self.desk.xdotool('keyup', key)
                    time.sleep(0.6)
                    after = extents(cell)
                    return after[0] - before[0], after[1] - before[1]

                # Down and up move the conversation, not the table.
                across, down = turned(button='5')
                self.assertEqual(across, 0)
                self.assertLess(down, -40, 'the wheel over the table did not move the conversation')
                across, down = turned(button='4')
                self.assertEqual(across, 0)
                self.assertGreater(down, 40)
                # Shift with the wheel, and a sideways wheel, move the table and leave the list.
                across, down = turned('shift', button='5')
                self.assertLess(across, -20, 'Shift with the wheel did not scroll the table sideways')
                self.assertEqual(down, 0)
                across, down = turned(button='6')
                self.assertGreater(across, 20, 'the sideways wheel did not scroll the table back')
                self.assertEqual(down, 0)
                self.desk.screenshot(f'answer-table-after-{width or "wide"}')
                self.assertEqual(app.quit(), 0, app.output())

    def composer_top(self, app):
        return extents(app.find('text', 'Tell the agent what to do'))[1] - 12

    def start_agent(self, app):
        app.click(app.wait_for(name='Agent'))
        field = app.wait_for('text', 'Tell the agent what to do')
        app.click(field)
        app.type('Look at the page again and again')
        app.press('Return')

    def step_line(self, app, step):
        return app.find('label', f'step {step}', contains=True, shown=False)

    def above_composer(self, app, node):
        """True once `node` is laid out in the conversation, above the composer. A node the
        run card replaced while it was looked at is not there yet: the next look finds its
        successor."""
        if node is None:
            return False
        try:
            x, y, width, height = extents(node)
        except GLib.Error:
            return False
        return height > 0 and y >= 0 and y + height <= self.composer_top(app)

    def test_agent_steps_its_question_and_its_summary_come_into_view(self):
        run = Run(3, 5)
        app = self.launch(run, 640, 600)
        self.ask(app, 'Tell me about the mugs')
        self.start_agent(app)
        for step in (1, 2):
            until(f'step {step}', lambda: self.step_line(app, step), 60)
            until(f'step {step} above the composer', lambda: self.above_composer(app, self.step_line(app, step)), 10)
        # At 640 the run card with its controls, the composer with its buttons and its
        # footer, and the header with New chat lie within the panel.
        time.sleep(0.5)
        self.desk.screenshot('answer-agent-running')
        self.assertEqual(beyond_panel(app), [], 'the panel while the agent works')
        # The user goes back up to the answer and reads there while the agent goes on: what
        # they read stays where it is.
        x, y = app.center(self.step_line(app, 2))
        self.desk.xdotool('mousemove', str(x), str(y))
        self.desk.xdotool('click', '--repeat', '6', '--delay', '80', '4')
        time.sleep(0.8)
        read = app.find_all('label', 'Paragraph ', contains=True)[0]
        at = extents(read)
        run.gates[3].set()
        until('step 4', lambda: self.step_line(app, 4), 60)
        time.sleep(1)
        self.assertEqual(extents(read), at, 'the list moved away from what the user was reading')
        # Back at the end, the list follows the run again.
        self.desk.xdotool('click', '--repeat', '30', '--delay', '40', '5')
        time.sleep(0.8)
        run.gates[5].set()
        for step in (5, 6):
            until(f'step {step}', lambda: self.step_line(app, step), 60)
            until(f'step {step} above the composer', lambda: self.above_composer(app, self.step_line(app, step)), 10)
        done = app.wait_for('push button', 'Done', seconds=60)
        until('the question card above the composer', lambda: self.above_composer(app, done), 10)
        time.sleep(0.5)
        self.desk.screenshot('answer-agent-question')
        self.assertEqual(beyond_panel(app), [], 'the panel with the question card')
        # The prominent Done button is drawn where it is said to be: most of its face is dark.
        x, y = app.origin(done)
        _, _, wide, high = extents(done)
        face = self.desk.pixels(x + 4, y + high // 2 - 4, wide - 8, 8)
        dark = sum(1 for row in face for pixel in row if sum(pixel) < 3 * 110)
        self.assertGreater(dark, len(face) * len(face[0]) // 2, 'the Done button is not drawn')
        app.click(app.wait_for('text', ANSWER_FIELD))
        app.type('Blue')
        app.press('Return')
        app.wait_for('label', SUMMARY_END, contains=True, shown=False, seconds=60)
        # The summary is taller than the list at this size: its card's end shows.
        log = app.wait_for('push button', 'Run Log', shown=False)
        until('the end of the summary above the composer', lambda: self.above_composer(app, log), 10)
        self.desk.screenshot('answer-agent-summary')
        self.assertEqual(beyond_panel(app), [], 'the panel with the summary')
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_approval_card_fits_the_panel_at_640(self):
        def leaving(handler):
            """An agent that wants to follow a link to another site, which waits for the user's
            OK with all three of its buttons, and then finishes."""
            body = json.loads(script['server'].requests[-1]['body'])
            if not any(m['role'] == 'tool' for m in body['messages']):
                return tool_turn('navigate', {'url': self.server.url('/article').replace('127.0.0.1', 'localhost'),
                                              'why': 'Read it there'})
            return tool_turn('finish', {'answer': 'Read it.'})

        app = self.launch(leaving, 640, 480)
        self.start_agent(app)
        allow = app.wait_for('push button', 'Allow', seconds=60)
        app.wait_for('push button', 'Allow on This Site')
        time.sleep(0.5)
        self.desk.screenshot('answer-agent-approval')
        self.assertEqual(beyond_panel(app), [], 'the panel with the approval card')
        app.click(allow)
        app.wait_for('push button', 'Run Log', shown=False, seconds=60)
        self.assertEqual(app.quit(), 0, app.output())

    def test_the_palette_keeps_off_the_assistant_panel(self):
        for width in (1200, 640):
            with self.subTest(width=width):
                app = self.launch(lambda handler: streamed(LONG_ANSWER), width, 700)
                self.ask(app, 'Tell me about the mugs')
                app.press('ctrl+k')
                field = app.wait_for('text', 'Search or enter address')
                time.sleep(0.8)
                self.desk.screenshot(f'answer-palette-{width}')
                results = extents(app.wait_for('list', 'Results'))
                panel_node = app.find('panel', 'Vimek AI')
                panel = extents(panel_node)
                if width >= 1000:
                    self.assertLessEqual(results[0] + results[2], panel[0],
                                         f'the palette\'s rows reach {results[0] + results[2]}, over the panel from {panel[0]}')
                    # What is drawn at the panel's edge, level with the field, is the dimmed
                    # panel, not the palette's face beside the field.
                    rx, _ = app.origin(app.find('list', 'Results'))
                    _, fy = app.center(field)
                    face = self.desk.pixel(rx - 2, fy)
                    px, _ = app.origin(panel_node)
                    self.assertNotEqual(self.desk.pixel(px + 4, fy), face)
                else:
                    # Too narrow for both side by side: the palette still fits in the window.
                    self.assertGreaterEqual(results[0], 0)
                    self.assertLessEqual(results[0] + results[2], width)
                app.press('Escape')
                self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
