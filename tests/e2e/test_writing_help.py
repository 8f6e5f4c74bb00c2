"""Writing help in a page's text field: selecting its text shows the bar, Shorter asks the
fast model, and Replace puts the suggestion in as typing (the page hears an input event of the
kind typing makes). A password field never shows the bar. The keyboard reaches the bar with
Alt+Shift+A and walks it with Tab; Return takes the suggestion (Ctrl+Z takes it back), and
Escape gives the keyboard back to the field with its selection."""

import json
import shutil
import time
import unittest
import urllib.parse

from vimek_e2e import Desktop, PageServer, e2e_main, until

ORIGINAL = 'The quick brown fox jumps over the lazy dog and keeps running far away.'
SHORT = 'The fox jumps over the dog.'

PAGE = ('<title>Compose</title><body>'
        '<p><input id="p" type="password" value="hunter2secret" autofocus></p>'
        '<p><textarea id="t" cols="60" rows="4">' + ORIGINAL + '</textarea></p>'
        '<p><textarea id="own">mine</textarea></p>'
        '<script>'
        'const t = document.getElementById("t");'
        # Each report carries its place: the engine sends them over more than one connection.
        'let typed = 0;'
        't.addEventListener("input", (e) => fetch("/typed?n=" + (++typed) + "&k=" + e.inputType'
        ' + "&v=" + encodeURIComponent(t.value)));'
        # A field with an undo of its own: Ctrl+Z is the page's there.
        'const own = document.getElementById("own");'
        'own.addEventListener("input", () => fetch("/own?v=" + encodeURIComponent(own.value)));'
        'own.addEventListener("keydown", (e) => { if (e.ctrlKey && e.key === "z") {'
        ' e.preventDefault(); fetch("/own-undo"); } });'
        '</script><div style="height:3000px"></div></body>')


def provider(asked):
    def model(handler):
        asked.append(json.loads(handler.body))
        return (200, {'Content-Type': 'application/json'}, json.dumps(
            {'choices': [{'message': {'role': 'assistant', 'content': '\n\u201c' + SHORT + '\u201d\n'},
                          'finish_reason': 'stop'}]}))
    return model


def typed(server):
    """What the page's field reported at each input event, in the page's order: its kind and
    its value. The reports of keys typed in a row are in flight together over more than one
    connection, so the server may hear the last before the one it follows."""
    reports = [urllib.parse.parse_qs(urllib.parse.urlsplit(p).query) for p in server.paths() if p.startswith('/typed')]
    return sorted(reports, key=lambda report: int(report['n'][0]))


class WritingHelp(unittest.TestCase):
    # One desktop per test process: the accessibility bus is the process's.
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)

    def start(self, server):
        """The program on a fresh profile with the fake provider, showing the compose page."""
        desk = self.desk
        shutil.rmtree(desk.profile, ignore_errors=True)
        desk.write_settings({'welcomed': True, 'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'main-model',
            'fastModel': 'fast-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        return desk.launch([server.url('/compose')])

    def test_shorter_replaces_the_selection_as_typing(self):
        asked = []
        with PageServer({'/compose': PAGE, '/v1/chat/completions': provider(asked)}) as server:
            app = self.start(server)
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
            # Scrolling the page takes the chips away; selecting again brings them back.
            app.scroll(app.window(), 2)
            app.wait_gone('push button', 'Shorter', seconds=10)
            app.scroll(app.window(), 2, down=False)
            app.press('ctrl+a')
            shorter = app.wait_for('push button', 'Shorter', seconds=15)
            app.click(shorter)
            replace = app.wait_for('push button', 'Replace', seconds=30)
            app.wait_for('label', '%d \u2192 %d characters' % (len(ORIGINAL), len(SHORT)))
            # A suggestion outlasts a scroll: the user is still deciding about it.
            app.scroll(app.window(), 2)
            time.sleep(1.5)
            replace = app.find('push button', 'Replace')
            self.assertIsNotNone(replace, 'the suggestion stays on scroll')
            app.scroll(app.window(), 2, down=False)
            time.sleep(0.5)
            self.assertEqual(len(asked), 1)
            self.assertEqual(asked[0]['model'], 'fast-model')
            self.assertIn('(shorter)', asked[0]['messages'][0]['content'])
            self.assertEqual(asked[0]['messages'][-1]['content'], '<text>' + ORIGINAL + '</text>')
            app.click(replace)

            until('the suggestion typed in', lambda: typed(server) and typed(server)[-1]['v'] == [SHORT], 15)
            self.assertEqual(typed(server)[-1]['k'], ['insertText'], 'the page saw typing')
            self.assertEqual(len(typed(server)), 1)
            app.wait_gone('push button', 'Replace', seconds=10)
            self.assertEqual(app.quit(), 0, app.output())

    def test_the_keyboard_alone_reaches_the_bar_and_comes_back(self):
        asked = []
        with PageServer({'/compose': PAGE, '/v1/chat/completions': provider(asked)}) as server:
            app = self.start(server)
            app.wait_for('list item', 'Compose')
            app.focus_window()
            time.sleep(1)
            app.press('Tab')
            app.press('ctrl+a')
            app.wait_for('push button', 'Shorter', seconds=15)
            self.assertIsNotNone(app.find('tool bar', 'Writing help'))

            def focused_name():
                node = app.focused()
                return node.get_name() if node is not None else None

            # Into the bar, one chip along, and the request goes.
            app.press('alt+shift+a')
            until('the first chip has the keyboard', lambda: focused_name() == 'Rewrite', 10)
            app.press('Tab')
            until('Shorter has the keyboard', lambda: focused_name() == 'Shorter', 10)
            app.press('Return')
            app.wait_for('push button', 'Replace', seconds=30)
            until('Replace has the keyboard', lambda: focused_name() == 'Replace', 10)
            self.assertEqual(len(asked), 1)
            self.assertIn('(shorter)', asked[0]['messages'][0]['content'])
            # Tab comes round past the last button, and Return presses the one with the keyboard.
            app.press('Tab')
            until('Discard has the keyboard', lambda: focused_name() == 'Discard', 10)
            app.press('shift+Tab')
            until('Replace has the keyboard again', lambda: focused_name() == 'Replace', 10)
            app.press('Return')
            until('the suggestion typed in', lambda: typed(server) and typed(server)[-1]['v'] == [SHORT], 15)
            self.assertEqual(typed(server)[-1]['k'], ['insertText'], 'the page saw typing')
            app.wait_gone('push button', 'Replace', seconds=10)
            self.assertEqual(len(typed(server)), 1, 'the Return stayed out of the field')
            # Ctrl+Z undoes it as it undoes typing.
            app.press('ctrl+z')
            until('the suggestion undone', lambda: typed(server)[-1]['v'] == [ORIGINAL], 15)
            self.assertEqual(typed(server)[-1]['k'], ['historyUndo'])

            # Escape closes the bar and the field has the keyboard again, its selection kept:
            # the next key typed replaces the selected text.
            app.press('ctrl+a')
            app.wait_for('push button', 'Shorter', seconds=15)
            app.press('alt+shift+a')
            until('the first chip has the keyboard', lambda: focused_name() == 'Rewrite', 10)
            app.press('Escape')
            app.wait_gone('push button', 'Shorter', seconds=10)
            time.sleep(1.5)
            self.assertIsNone(app.find('push button', 'Shorter'), 'the Escape stayed out of the page')
            app.type('Zebra')
            until('the field typed the keys', lambda: typed(server)[-1]['v'] == ['Zebra'], 15)
            self.assertEqual(len(asked), 1)

            # Escape while the field has the keyboard closes the bar too, and typing goes on.
            app.press('ctrl+a')
            app.wait_for('push button', 'Shorter', seconds=15)
            until('the field to have the keyboard', lambda: focused_name() != 'Rewrite', 10)
            app.press('Escape')
            app.wait_gone('push button', 'Shorter', seconds=10)
            app.type('Quail')
            until('the field typed the keys', lambda: typed(server)[-1]['v'] == ['Quail'], 15)
            self.assertEqual(len(asked), 1)

            # The key goes back to the field with the bar left open.
            app.press('ctrl+a')
            app.wait_for('push button', 'Shorter', seconds=15)
            app.press('alt+shift+a')
            until('the first chip has the keyboard', lambda: focused_name() == 'Rewrite', 10)
            app.press('alt+shift+a')
            until('the chip let the keyboard go', lambda: focused_name() != 'Rewrite', 10)
            self.assertIsNotNone(app.find('push button', 'Shorter'))
            app.type('Yes')
            until('the field typed the keys', lambda: typed(server)[-1]['v'] == ['Yes'], 15)

            # The menu of the last chip opens from the keyboard and walks with the arrows.
            app.press('ctrl+a')
            app.wait_for('push button', 'Shorter', seconds=15)
            app.press('alt+shift+a')
            until('the first chip has the keyboard', lambda: focused_name() == 'Rewrite', 10)
            app.press('End')
            until('More has the keyboard', lambda: focused_name() == 'More', 10)
            app.press('Return')
            app.wait_for('menu item', 'Friendlier', seconds=10)
            app.choose_menu_item('Friendlier')
            until('the second request', lambda: len(asked) == 2, 30)
            self.assertIn('friendlier', asked[1]['messages'][0]['content'].lower())
            app.wait_for('push button', 'Replace', seconds=30)
            until('Replace has the keyboard', lambda: focused_name() == 'Replace', 10)
            app.press('Escape')
            app.wait_gone('push button', 'Replace', seconds=10)
            app.type('!')
            until('the field typed the key', lambda: typed(server)[-1]['v'] == ['!'], 15)

            # A page that undoes for itself keeps its Ctrl+Z.
            app.press('Tab')
            app.press('End')
            app.type('s')
            until('the own field typed', lambda: '/own?v=mines' in server.paths(), 15)
            app.press('ctrl+z')
            until('the page heard its key', lambda: '/own-undo' in server.paths(), 15)
            time.sleep(1)
            self.assertEqual([p for p in server.paths() if p.startswith('/own?')], ['/own?v=mines'])
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
