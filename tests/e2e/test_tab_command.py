"""A tab command the user types into the palette ("close the zebra tabs"), carried out from
the model's answer: the toast says both what was archived and what the model said, and its
Undo stays up for its time and brings the tabs back."""

import json
import re
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


def page(title):
    return f'<title>{title}</title><p>{title}'


def tab_command_model(handler):
    """Closes the tabs whose lines in the request name a zebra, and says so."""
    body = json.loads(handler.body)
    request = next(m['content'] for m in body['messages'] if m['role'] == 'user')
    numbers = [int(n) for n, line in re.findall(r'^(\d+)\. (.*)$', request, re.M) if 'Zebra' in line]
    reply = json.dumps({'actions': [{'op': 'close', 'tabs': numbers}], 'say': 'Closed the zebra tabs.'})
    return (200, {'Content-Type': 'application/json'}, json.dumps(
        {'choices': [{'message': {'role': 'assistant', 'content': reply}, 'finish_reason': 'stop'}]}))


def folder_model(handler):
    """Gathers the tabs whose lines in the request name a zebra into the folder "Zebras"."""
    body = json.loads(handler.body)
    request = next(m['content'] for m in body['messages'] if m['role'] == 'user')
    numbers = [int(n) for n, line in re.findall(r'^(\d+)\. (.*)$', request, re.M) if 'Zebra' in line]
    reply = json.dumps({'actions': [{'op': 'folder', 'tabs': numbers, 'name': 'Zebras'}], 'say': 'Gathered the zebras.'})
    return (200, {'Content-Type': 'application/json'}, json.dumps(
        {'choices': [{'message': {'role': 'assistant', 'content': reply}, 'finish_reason': 'stop'}]}))


class TabCommand(unittest.TestCase):
    # One desktop per test process: the accessibility bus is the process's. Each test runs
    # the program on a profile of its own.
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desk.__exit__(None, None, None)

    def launch(self, server):
        self.desk.write_settings({'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'),
            'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        self.profile = self.desk.scratch / 'data' / self.id().rsplit('.', 1)[-1]
        app = self.desk.launch([server.url('/z1'), server.url('/z2'), server.url('/h')],
                               extra_env={'VIMEK_PROFILE': self.profile.name})
        self.addCleanup(app.kill)
        for title in ('Zebra one', 'Zebra two', 'Horse'):
            app.wait_for('list item', title)
        return app

    def run_command(self, app, text):
        app.press('ctrl+k')
        app.wait_for('text', 'Search or enter address')
        app.type(text)
        results = app.wait_for('list', 'Results')
        row = until('the command row', lambda: next(
            (r for r in app.find_all('list item', text, within=results)
             if r.get_description() == 'Do it in Vimek'), None))
        app.click(row)

    def test_the_archive_toast_keeps_its_undo_beside_the_models_words(self):
        routes = {'/z1': page('Zebra one'), '/z2': page('Zebra two'), '/h': page('Horse'),
                  '/v1/chat/completions': tab_command_model}
        with PageServer(routes) as server:
            app = self.launch(server)

            self.run_command(app, 'close the zebra tabs')
            toast = app.wait_for('label', 'Archived 2 tabs', contains=True)
            self.assertIn('Closed the zebra tabs.', toast.get_name())
            app.wait_gone('list item', 'Zebra one')
            time.sleep(2)
            undo = app.wait_for('push button', 'Undo', seconds=1)
            app.click(undo)
            app.wait_for('list item', 'Zebra one')
            app.wait_for('list item', 'Zebra two')
            self.assertEqual(app.quit(), 0, app.output())

    def test_the_same_folder_command_twice_keeps_one_folder(self):
        routes = {'/z1': page('Zebra one'), '/z2': page('Zebra two'), '/h': page('Horse'),
                  '/v1/chat/completions': folder_model}
        with PageServer(routes) as server:
            app = self.launch(server)
            asked = lambda: server.paths().count('/v1/chat/completions')
            for run in (1, 2):
                self.run_command(app, 'put the zebra tabs in a folder')
                until(f'run {run} to reach the model', lambda: asked() == run)
                app.wait_for('label', 'Gathered the zebras.')
            self.assertEqual(app.quit(), 0, app.output())

            session = json.loads((self.profile / 'session.json').read_text())
            folders = [f for space in session['spaces'] for f in space.get('folders') or [] if f['name'] == 'Zebras']
            self.assertEqual(len(folders), 1, session['spaces'])
            inside = sorted(t['url'] for t in session['tabs'] if t.get('folder') == folders[0]['id'])
            self.assertEqual(inside, [server.url('/z1'), server.url('/z2')])


if __name__ == '__main__':
    e2e_main()
