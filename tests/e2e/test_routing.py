"""Routing rules send a Ctrl-clicked link and a link from another application to their space."""

import json
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, until

# The link covers the whole page, so a click anywhere on the page is a click on it. It goes
# to "localhost", another host than the page's own 127.0.0.1.
def links_page(request):
    port = request.server.server_address[1]
    return ('<title>Links</title><style>a{position:fixed;inset:0;display:block}</style>'
            f'<a href="http://localhost:{port}/dest">the docs</a>')


PAGES = {
    '/links': links_page,
    '/dest': '<title>Docs</title><p>docs',
    '/other': '<title>Other</title><p>other',
}


class Routing(unittest.TestCase):
    def test_links_to_a_ruled_site_open_in_the_rules_space(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            first = desk.launch([server.url('/links')])
            first.wait_for('list item', 'Links')
            self.assertEqual(first.quit(), 0, first.output())

            # The user had made a space "Work" and a rule sending localhost there; a rule
            # before it names a space that is gone and is passed over.
            session = json.loads((desk.profile / 'session.json').read_text())
            home = session['spaces'][0]
            work = dict(home, id=str(uuid.uuid4()).upper(), name='Work', activeTab=None)
            work = {k: v for k, v in work.items() if v is not None}
            session['spaces'].append(work)
            (desk.profile / 'session.json').write_text(json.dumps(session))
            settings = json.loads((desk.config / 'settings.json').read_text()) if (desk.config / 'settings.json').exists() else {}
            settings['airTrafficRules'] = [
                {'id': str(uuid.uuid4()).upper(), 'pattern': 'localhost', 'space': str(uuid.uuid4()).upper(), 'on': True},
                {'id': str(uuid.uuid4()).upper(), 'pattern': 'localhost', 'space': work['id'], 'on': True},
            ]
            desk.write_settings(settings)

            served = server.paths().count('/links')
            app = desk.launch()
            # The row's title comes back from the session at once; the page itself must
            # have loaded again before its link can be clicked.
            until('the page to load again', lambda: server.paths().count('/links') > served)
            page = app.wait_for('filler', 'WebKitWebView')
            for _ in range(5):
                app.click(page, modifiers='ctrl')
                try:
                    until('the link to be followed', lambda: '/dest' in server.paths(), 6)
                    break
                except AssertionError:
                    continue
            app.wait_for('label', 'Air Traffic Control sent it to Work')

            # A link handed over by another application while the browser runs.
            other = f'http://localhost:{server.port}/other'
            handed = desk.launch([other])
            until('the hand-over to end', lambda: handed.process.poll() is not None, 30)
            app.wait_for('list item', 'Other')
            until('both pages to load', lambda: '/dest' in server.paths() and '/other' in server.paths())
            self.assertEqual(app.quit(), 0, app.output())

            saved = json.loads((desk.profile / 'session.json').read_text())
            spaces = {tab['url']: tab['space'] for tab in saved['tabs']}
            self.assertEqual(spaces[f'http://localhost:{server.port}/dest'], work['id'])
            self.assertEqual(spaces[other], work['id'])
            self.assertEqual(spaces[server.url('/links')], home['id'])


if __name__ == '__main__':
    e2e_main()
