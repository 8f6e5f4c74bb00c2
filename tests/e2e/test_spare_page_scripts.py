"""The spare page's blank runs none of the browser's page scripts, which would cost its web
process a script world each for a tab that may never come; the tab that takes the spare over
gets every one of them back before its first page."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class SparePageScripts(unittest.TestCase):
    def test_the_tab_that_takes_the_spare_runs_the_page_scripts(self):
        # The geolocation guard is one of the browser's scripts in the page's own world: it
        # leaves a mark the page can see.
        page = ('<title>Second page</title>'
                "<script>addEventListener('load', () => fetch('/probe?' + (window.__vimekG ? 'guarded' : 'bare')))"
                '</script>')
        with PageServer({'/first': '<title>First page</title>First', '/second': page, '/probe': 'ok'}) as server, \
                Desktop() as desk:
            desk.write_settings({'welcomed': True})
            app = desk.launch([server.url('/first')])
            app.wait_for('list item', 'First page')
            until('the spare page to be made', lambda: len(app.web_processes()) == 2)
            app.open_tab(server.url('/second'), 'Second page')
            until('the page to report', lambda: any('/probe' in p for p in server.paths()), 30)
            probes = [p for p in server.paths() if '/probe' in p]
            self.assertTrue(probes[0].endswith('?guarded'), probes)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
