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


class TabCommand(unittest.TestCase):
    def test_the_archive_toast_keeps_its_undo_beside_the_models_words(self):
        routes = {'/z1': page('Zebra one'), '/z2': page('Zebra two'), '/h': page('Horse'),
                  '/v1/chat/completions': tab_command_model}
        with PageServer(routes) as server, Desktop() as desk:
            desk.write_settings({'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'),
                'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/z1'), server.url('/z2'), server.url('/h')])
            for title in ('Zebra one', 'Zebra two', 'Horse'):
                app.wait_for('list item', title)

            app.press('ctrl+k')
            app.wait_for('text', 'Search or enter address')
            app.type('close the zebra tabs')
            results = app.wait_for('list', 'Results')
            row = until('the command row', lambda: next(
                (r for r in app.find_all('list item', 'close the zebra tabs', within=results)
                 if r.get_description() == 'Do it in Vimek'), None))
            app.click(row)
            toast = app.wait_for('label', 'Archived 2 tabs', contains=True)
            self.assertIn('Closed the zebra tabs.', toast.get_name())
            app.wait_gone('list item', 'Zebra one')
            time.sleep(2)
            undo = app.wait_for('push button', 'Undo', seconds=1)
            app.click(undo)
            app.wait_for('list item', 'Zebra one')
            app.wait_for('list item', 'Zebra two')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
