"""The browser's own agent looks at a checkout page: what its snapshot sends to the AI
provider lists every secret field, an unlabelled password, a card number, a security code and a
one-time code among them, without any of their values."""

import json
import unittest

from test_agent_run import tool_turn
from vimek_e2e import Desktop, PageServer, e2e_main, until

SECRETS = ['secretpassword', '4111 1111 1111 1111', '731', '864209']
CHECKOUT = '''<title>Checkout</title>
<p><input type="password" value="secretpassword"></p>
<p><input name="card_number" value="4111 1111 1111 1111"></p>
<p><input name="cvc" value="731"></p>
<p><input autocomplete="one-time-code" value="864209"></p>
<p><input name="nickname" value="plainvalue"></p>'''
state = {}


def model(handler):
    """A snapshot, as an outline and then filtered by a piece of the card number, then done."""
    bodies = [json.loads(r['body']) for r in state['server'].requests if r['path'] == '/v1/chat/completions']
    results = [m for m in bodies[-1]['messages'] if m['role'] == 'tool']
    if not results:
        return tool_turn('snapshot', {'why': 'See the form'})
    if len(results) == 1:
        return tool_turn('snapshot', {'query': '4111', 'why': 'Find the card'})
    return tool_turn('finish', {'answer': 'Looked.'})


class AgentSecrets(unittest.TestCase):
    def test_the_agent_sends_no_secret_value_to_the_provider(self):
        with PageServer({'/checkout': CHECKOUT, '/v1/chat/completions': model}) as server, Desktop() as desk:
            state['server'] = server
            desk.write_settings({'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'), 'model': 'fake-model',
                'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/checkout')])
            app.wait_for('list item', 'Checkout')
            app.press('ctrl+j')
            app.click(app.wait_for(name='Agent'))
            app.click(app.wait_for('text', 'Tell the agent what to do'))
            app.type('Look at the checkout')
            app.press('Return')
            app.wait_for('label', 'Looked.')
            sent = [r['body'].decode() for r in server.requests if r['path'] == '/v1/chat/completions']
            results = [m['content'] for m in json.loads(sent[-1])['messages'] if m['role'] == 'tool']
            self.assertEqual(len(results), 2, results)
            self.assertIn('plainvalue', results[0], 'a field that is not secret still shows its value')
            for secret in SECRETS:
                self.assertFalse(any(secret in body for body in sent), f'{secret} went to the provider: {results}')
            self.assertNotIn('[e', results[1], f'a query matched a secret by its value: {results[1]}')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
