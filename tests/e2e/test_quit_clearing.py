"""The privacy settings' clearing at quit leaves no cookie, storage or history behind, and
the tabs still come back."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

STORE_PAGE = """<title>Stored</title>
<script>localStorage.setItem('k', 'kept');</script><p>stored"""
CHECK_PAGE = """<title>Check</title>
<script>document.title = 'Check ' + (localStorage.getItem('k') || 'none');</script>"""


def pages():
    return {
        '/store': (200, {'Set-Cookie': 'visit=1; Max-Age=86400; Path=/'}, STORE_PAGE),
        '/check': CHECK_PAGE,
    }


class QuitClearing(unittest.TestCase):
    def test_clearing_site_data_and_history_at_quit(self):
        with PageServer(pages()) as server, Desktop() as desk:
            app = desk.launch([server.url('/store')])
            app.wait_for('list item', 'Stored')
            self.assertEqual(app.quit(), 0, app.output())
            # A folder of a space's own data that this run never opens is emptied too.
            unopened = desk.profile / 'WebsiteData' / 'Spaces' / 'unopened'
            unopened.mkdir(parents=True)
            (unopened / 'cookies.sqlite').write_text('x')

            desk.write_settings({'clearSiteDataOnQuit': True, 'clearHistoryOnQuit': True})
            before = len(server.requests)
            again = desk.launch([server.url('/check')])
            again.wait_for('list item', 'Check kept')
            cookies = [r['headers'].get('Cookie') for r in server.requests[before:] if r['path'] == '/check']
            self.assertIn('visit=1', cookies, 'the cookie was kept until the clearing quit')
            self.assertEqual(again.quit(), 0, again.output())
            self.assertFalse((desk.profile / 'history.json').exists())
            self.assertFalse((desk.profile / 'clear-site-data.pending').exists())
            self.assertEqual(list(unopened.iterdir()), [])
            session = json.loads((desk.profile / 'session.json').read_text())
            self.assertEqual(sorted(t['url'] for t in session['tabs']),
                             sorted([server.url('/store'), server.url('/check')]))

            desk.write_settings({})
            before = len(server.requests)
            third = desk.launch()
            third.wait_for('list item', 'Check none')
            until('the restored page loads', lambda: any(
                r['path'] == '/check' for r in server.requests[before:]))
            for r in server.requests[before:]:
                self.assertNotIn('Cookie', r['headers'], r['path'])
            self.assertEqual(third.quit(), 0, third.output())


if __name__ == '__main__':
    e2e_main()
