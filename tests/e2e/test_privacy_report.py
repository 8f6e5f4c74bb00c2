"""The privacy report panel, opened from the command palette: the week's counts as stored,
and Clear, whose empty report is written even when the browser quits at once."""

import datetime
import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class PrivacyReport(unittest.TestCase):
    def test_the_week_shows_and_clear_is_kept_through_an_immediate_quit(self):
        today = datetime.date.today()
        old = today - datetime.timedelta(days=20)
        stored = {
            today.isoformat(): {'sites': {'news.test': 3, 'shop.test': 1}, 'trackers': {'tracker.test': 4}},
            old.isoformat(): {'sites': {'old.test': 9}, 'trackers': {'tracker.test': 9}},
        }
        with PageServer({'/': '<title>Start</title>'}) as server, Desktop() as desk:
            desk.write_settings({'privacyReport': stored})
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Start')
            app.press('ctrl+k')
            field = app.wait_for('text', 'Search or enter address')
            until('the palette to have the keyboard', lambda: (f := app.focused()) and f.get_name() == field.get_name())
            app.type('Privacy Report')
            app.wait_for('list item', 'Privacy Report', contains=True)
            app.press('Return')

            app.wait_for('label', '4 trackers stopped in the last 7 days')
            app.wait_for('label', 'news.test')
            self.assertIsNone(app.find('label', 'old.test'), 'days before the week are not shown')
            clear = app.wait_for('push button', 'Clear')
            for _ in range(30):
                focused = app.focused()
                if focused is not None and focused.get_name() == 'Clear':
                    break
                app.press('Tab')
            app.press('space')
            app.wait_for('label', '0 trackers stopped in the last 7 days')
            self.assertEqual(app.find_all('label', 'Nothing yet. Browse a bit.').__len__(), 2)

            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['privacyReport'], {})


if __name__ == '__main__':
    e2e_main()
