"""An address typed without a scheme is tried over https first and falls back to plain http
when the https address cannot be reached."""

import json
import socket
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main


def unused_port():
    """A loopback port that nothing listens on."""
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class TypedAddress(unittest.TestCase):
    def test_a_typed_address_that_https_cannot_reach_is_tried_once_over_http(self):
        with PageServer({'/': '<title>Start</title>'}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Start')
            port = unused_port()
            app.focus_window()
            app.press('ctrl+l')
            # "app.localhost" resolves to the loopback address; nothing answers on the port.
            app.type(f'app.localhost:{port}/typed')
            app.press('Return')
            app.wait_for('list item', "Can't open this page")
            self.assertEqual(app.quit(), 0, app.output())

            session = json.loads((desk.profile / 'session.json').read_text())
            urls = [tab['url'] for tab in session['tabs']]
            self.assertEqual(urls, [f'http://app.localhost:{port}/typed'])


if __name__ == '__main__':
    e2e_main()
