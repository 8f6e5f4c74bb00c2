"""What a site is told about the browser: the default identity names Version and Safari once,
and each identity, the default and the chosen ones, says Linux."""

import unittest

from vimek_e2e import OneDesktop, e2e_main, until


class UserAgent(OneDesktop):
    pages = {'/': '<title>Hello</title><p>Hello'}

    def sent(self, settings):
        before = len(self.server.requests)
        app = self.launch([self.server.url('/')], settings=settings)
        app.wait_for('list item', 'Hello')
        request = until('the page request', lambda: next(
            (r for r in self.server.requests[before:] if r['path'] == '/'), None))
        self.assertEqual(app.quit(), 0, app.output())
        return request['headers'].get('User-Agent', '')

    def test_each_identity_is_the_linux_one_with_its_tokens_once(self):
        cases = [
            ({}, ['Version/26.0 Safari/605.1.15', 'AppleWebKit/']),
            ({'userAgent': 'chrome'}, ['Chrome/142.0.0.0']),
            ({'userAgent': 'firefox'}, ['Firefox/145.0']),
        ]
        for settings, marks in cases:
            with self.subTest(settings=settings):
                agent = self.sent(settings)
                self.assertIn('(X11; Linux ', agent)
                self.assertNotIn('Mac', agent)
                for mark in marks:
                    self.assertIn(mark, agent)
                self.assertLessEqual(agent.count('Version/'), 1, agent)
                self.assertLessEqual(agent.count('Safari/'), 1, agent)


if __name__ == '__main__':
    e2e_main()
