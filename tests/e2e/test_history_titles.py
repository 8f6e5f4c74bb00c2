"""History keeps the title each page shows in its tab, also when the page names itself only
after it has finished loading, as the engine often reports it: the page typed into the
address field reaches history.json with its title."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

# Names itself a moment after its load event, the way many pages built by scripts do.
LATE = ('<body>Late<script>addEventListener("load", () => '
        'setTimeout(() => { document.title = "Named Late"; }, 400));</script></body>')
PLAIN = '<title>Named Early</title><p>Early</p>'


class HistoryTitles(unittest.TestCase):
    def test_titles_that_come_after_the_load_reach_the_history_file(self):
        with PageServer({'/late': LATE, '/early': PLAIN}) as server, Desktop() as desk:
            app = desk.launch([server.url('/early')])
            app.wait_for('list item', 'Named Early')
            app.open_tab(server.url('/late'), 'Named Late')
            self.assertEqual(app.quit(), 0, app.output())
            history = json.loads((desk.profile / 'history.json').read_text())
            self.assertEqual(history[server.url('/late')]['title'], 'Named Late')
            self.assertEqual(history[server.url('/early')]['title'], 'Named Early')


if __name__ == '__main__':
    e2e_main()
