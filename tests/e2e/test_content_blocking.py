"""The shipped content-blocking list protects the very first page of a fresh profile.

The program runs with the desktop's standard proxy setting (http_proxy) pointing at the
loopback page server, so every host the engine asks for shows in the server's request log
without any request leaving the machine.
"""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# On EasyList, and so on the list the browser ships.
BLOCKED_HOST = 'ad.doubleclick.net'
# On no list: its request shows that the engine does ask the proxy for other hosts.
OTHER_HOST = 'pictures.vimek-e2e.test'

PAGE = f'''<title>Protected page</title>
<body onload="fetch('/loaded')">
<img src="http://{BLOCKED_HOST}/banner.png" alt="">
<img src="http://{OTHER_HOST}/photo.png" alt="">
<p>A page with an advertisement and a picture.</p>'''


def serve_page(server):
    """Serves the page and its load beacon, asked for directly or through the proxy."""
    for path, body in (('/', PAGE), ('/loaded', 'ok')):
        server.routes[path] = body
        server.routes[server.url(path)] = body


def launch_on_page(desk, server):
    """The program on the page, with the server as its proxy; returns once the page has
    loaded with all its pictures tried, and the hosts the engine asked for."""
    app = desk.launch([server.url('/')], extra_env={'http_proxy': server.url('').rstrip('/')})
    until('the page to finish loading',
          lambda: app._check_alive() or any(p.endswith('/loaded') for p in server.paths()), 60)
    return app, [r['host'].split(':')[0] for r in server.requests]


class ContentBlocking(unittest.TestCase):
    def test_a_fresh_profile_blocks_a_listed_host_from_its_first_page(self):
        with PageServer() as server, Desktop() as desk:
            serve_page(server)
            app, hosts = launch_on_page(desk, server)
            self.assertIn(OTHER_HOST, hosts, 'the engine did not go through the proxy')
            self.assertNotIn(BLOCKED_HOST, hosts, app.output())
            # The list came compiled with the browser and is used where it was installed:
            # nothing was compiled or copied into the profile meanwhile.
            copied = list((desk.profile / 'ContentFilters').glob('ContentRuleList-*'))
            self.assertEqual(copied, [])
            self.assertNotIn('not protected', app.output())
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
