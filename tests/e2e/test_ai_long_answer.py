"""A long list answer in the assistant panel: 3,000 items streamed from a provider on
loopback are all drawn, and Stop ends such an answer while it streams."""

import json
import threading
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

ITEMS = 3000
PER_PIECE = 10


def item(n):
    return f'Point {n} of the list, in a few words'


class Stream:
    """An OpenAI-compatible answer of ITEMS list items in pieces `pause` seconds apart,
    held back until `go` is set. `sent` counts the pieces written; `whole` is set once the
    last one went out, which a client that hung up never lets happen."""

    def __init__(self, pause):
        self.pause = pause
        self.go = threading.Event()
        self.sent = 0
        self.whole = threading.Event()

    def pieces(self):
        for first in range(1, ITEMS + 1, PER_PIECE):
            text = ''.join(f'- {item(n)}\n' for n in range(first, first + PER_PIECE))
            yield ('data: ' + json.dumps({'choices': [{'delta': {'content': text}}]}) + '\n\n').encode()
        yield ('data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n').encode()
        yield b'data: [DONE]\n\n'

    def route(self, handler):
        pieces = list(self.pieces())

        def body():
            self.go.wait(60)
            for piece in pieces:
                yield piece
                self.sent += 1
                time.sleep(self.pause)
            self.whole.set()

        return (200, {'Content-Type': 'text/event-stream', 'Content-Length': str(sum(map(len, pieces)))}, body())


class LongAnswer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.streams = []
        cls.server = PageServer({
            '/article': '<title>Lists</title><p>A page about long lists.</p>',
            '/v1/chat/completions': lambda handler: cls.streams.pop(0).route(handler),
        }).__enter__()
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def ask(self, stream):
        """Starts the browser with AI set up and asks for the list `stream` answers with; the
        program and its composer field, which keeps the keyboard."""
        self.streams.append(stream)
        self.desk.write_settings({'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'),
            'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        profile = self.id().rsplit('.', 1)[-1]
        app = self.desk.launch([self.server.url('/article')], extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
        app.wait_for('list item', 'Lists')
        app.press('ctrl+j')
        field = app.wait_for('text', 'Ask about this page \u00b7 @ adds a tab')
        until('the composer to have the keyboard', lambda: app.focused() and app.focused().get_name() == field.get_name())
        app.type('List every point')
        app.press('Return')
        return app, field

    def test_a_list_of_three_thousand_items_is_all_drawn_and_the_window_keeps_answering(self):
        # Three thousand items over about ten seconds.
        stream = Stream(pause=0.03)
        stream.go.set()
        app, field = self.ask(stream)
        # While the list streams, what is typed reaches the composer.
        until('a quarter of the list to go out', lambda: stream.sent >= ITEMS // PER_PIECE // 4, 30)
        app.type('next')
        until('the typed word in the composer', lambda: app.text_in(field) == 'next')
        self.assertFalse(stream.whole.is_set(), 'the list was over before the word was typed')
        until('the whole stream to go out', stream.whole.is_set, 60)
        # Once the provider is done, the answer is finished (its Copy button shows) and every
        # item is a drawn row.
        app.wait_for('push button', 'Copy Answer')
        points = [node.get_name() for node in app.find_all('label', 'Point ', contains=True, shown=False)]
        self.assertEqual(points, [item(n) for n in range(1, ITEMS + 1)])
        app.wait_for('label', item(ITEMS))
        self.assertEqual(app.quit(), 0, app.output())

    def test_stop_ends_a_long_list_while_it_streams(self):
        # Three thousand items over about fifteen seconds.
        stream = Stream(pause=0.05)
        app, field = self.ask(stream)
        stop = app.wait_for('push button', 'Stop')
        stream.go.set()
        until('a quarter of the list to go out', lambda: stream.sent >= ITEMS // PER_PIECE // 4, 30)
        app.click(stop)
        app.wait_for('label', 'Stopped.', seconds=30)
        app.wait_for('push button', 'Send')
        # The browser hung up: the rest of the list never went out, and what came is kept.
        sent = stream.sent
        self.assertFalse(stream.whole.wait(3), 'the provider sent the whole list after Stop')
        self.assertLess(sent, ITEMS // PER_PIECE // 2, 'Stop came after half the list')
        kept = app.find_all('label', 'Point ', contains=True, shown=False)
        self.assertGreater(len(kept), 0)
        self.assertIsNone(app.find('label', item(ITEMS), shown=False))
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
