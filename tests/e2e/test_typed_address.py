"""An address typed without a scheme is tried over https first and falls back to plain http
when the https address cannot be reached. An address on a port the engine never opens shows
the error page and keeps the address, typed or followed from a link."""

import json
import socket

from vimek_e2e import OneDesktop, PageServer, e2e_main, until


def unused_port():
    """A loopback port that nothing listens on."""
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class TypedAddress(OneDesktop):
    def test_a_typed_address_that_https_cannot_reach_is_tried_once_over_http(self):
        with PageServer({'/': '<title>Start</title>'}) as server:
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Start')
            port = unused_port()
            app.focus_window()
            app.press('ctrl+l')
            # "app.localhost" resolves to the loopback address; nothing answers on the port.
            app.type(f'app.localhost:{port}/typed')
            app.press('Return')
            app.wait_for('list item', "Can't open this page")
            self.assertEqual(app.quit(), 0, app.output())

            session = json.loads((self.profile / 'session.json').read_text())
            urls = [tab['url'] for tab in session['tabs']]
            self.assertEqual(urls, [f'http://app.localhost:{port}/typed'])

    def test_a_restricted_port_shows_the_error_page_and_keeps_the_address(self):
        # The page names itself once it has loaded and drawn a frame, so the click below lands
        # on the link rather than on a page still being laid out.
        links = ('<title>Loading</title><a href="http://127.0.0.1:1/one" style="display:block;height:100vh">port one</a>'
                 "<script>addEventListener('load', () => requestAnimationFrame(() => "
                 "requestAnimationFrame(() => document.title = 'Links')))</script>")
        with PageServer({'/': links}) as server:
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Links')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('list item', "Can't open this page")

            app.focus_window()
            app.press('ctrl+t')
            app.type('http://127.0.0.1:25/')
            app.press('Return')
            until('two error pages', lambda: len(app.find_all('list item', "Can't open this page")) == 2)
            self.assertEqual(app.quit(), 0, app.output())

            session = json.loads((self.profile / 'session.json').read_text())
            urls = sorted(tab['url'] for tab in session['tabs'])
            self.assertEqual(urls, ['http://127.0.0.1:1/one', 'http://127.0.0.1:25/'])


if __name__ == '__main__':
    e2e_main()
