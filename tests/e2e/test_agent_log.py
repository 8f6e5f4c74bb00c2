"""The Agent Runs window starts with the keyboard on the newest run, and its Clear asks
before the log is deleted: a Return that lands there by chance deletes nothing."""

import json
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, has_state, until

RUNS = [{'id': str(uuid.uuid4()).upper(), 'goal': goal, 'date': 820000000.0 - n, 'outcome': 'done',
         'steps': ['Opened a page'], 'summary': 'Done.', 'pages': []}
        for n, goal in enumerate(['Find a blue mug', 'Compare two kettles'])]


class AgentLog(unittest.TestCase):
    def test_the_log_opens_on_its_newest_run_and_clear_asks_first(self):
        with PageServer({'/': '<title>A page</title>'}) as server, Desktop() as desk:
            desk.profile.mkdir(parents=True)
            log = desk.profile / 'agent-runs.json'
            log.write_text(json.dumps(RUNS))
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'A page')

            def open_log():
                app.press('ctrl+k')
                app.wait_for('text', 'Search or enter address')
                app.type('Agent Runs')
                app.wait_for('list item', 'Agent Runs', within=app.wait_for('list', 'Results'), contains=True)
                app.press('Return')
                return until('the Agent Runs window', lambda: app.window('Agent Runs'))

            panel = open_log()
            newest = app.wait_for('push button', 'Find a blue mug', within=panel)
            until('the keyboard on the newest run', lambda: has_state(newest, 'focused'))
            # Return shows the run's steps; the log stays.
            app.press('Return')
            app.wait_for('label', '1. Opened a page', within=panel)
            self.assertEqual(json.loads(log.read_text()), RUNS)

            # Clear asks, with the keyboard on Cancel: Return keeps every run.
            app.click(app.wait_for('push button', 'Clear the run log', within=panel))
            app.wait_for('label', 'Delete all 2 runs shown here?', within=panel)
            cancel = app.wait_for('push button', 'Cancel', within=panel)
            until('the keyboard on Cancel', lambda: has_state(cancel, 'focused'))
            app.press('Return')
            app.wait_gone('label', 'Delete all 2 runs shown here?', within=panel)
            self.assertEqual(json.loads(log.read_text()), RUNS)
            app.wait_for('push button', 'Compare two kettles', within=panel)

            # Only the question's own button deletes them.
            app.click(app.wait_for('push button', 'Clear the run log', within=panel))
            app.click(app.wait_for('push button', 'Delete Runs', within=panel))
            app.wait_for('label', 'Runs appear here', within=panel, contains=True)
            self.assertFalse(log.exists())
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
