"""A fresh profile starts with the welcome tour filling the window; Return walks it step by
step, a colour picked on the way reaches the space, and "Start Browsing" marks the tour as
seen so the next start goes straight to browsing."""

import json
import unittest

from vimek_e2e import Desktop, e2e_main, until

TITLES = ['A browser that gets out of the way.', 'Bring your browser with you.', 'Make it yours.',
          'How private?', "You're set."]


def stored(desk, name):
    path = desk.config / name if name == 'settings.json' else desk.profile / name
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError):
        return None


class WelcomeTour(unittest.TestCase):
    def test_return_walks_the_tour_and_start_browsing_marks_it_seen(self):
        with Desktop(welcomed=False) as desk:
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('label', TITLES[0])
            # The tour takes the whole window: no tab column, no toolbar.
            self.assertIsNone(app.find('push button', 'New tab'))
            self.assertIsNone(app.find('push button', 'Back'))

            for step, title in enumerate(TITLES[1:], start=1):
                app.press('Return')
                app.wait_for('label', title)
                if step == 2:
                    # A swatch picked by the pointer; the focus stays where Return presses on.
                    app.click(app.wait_for('push button', 'Colour #F3DCCB'))
            app.wait_for('push button', 'Start Browsing')
            self.assertIsNotNone(app.find('push button', 'Back'))
            self.assertIsNone(app.find('push button', 'Skip Setup'))
            self.assertFalse((stored(desk, 'settings.json') or {}).get('welcomed', False))

            app.press('Return')
            app.wait_gone('push button', 'Start Browsing')
            # A window without tabs asks what to open once the tour is done.
            app.wait_for('text', 'Search or enter address')
            until('the tour to be marked as seen', lambda: (stored(desk, 'settings.json') or {}).get('welcomed') is True)
            self.assertEqual(app.quit(), 0, app.output())
            session = stored(desk, 'session.json')
            active = next(s for s in session['spaces'] if s['id'] == session['activeSpace'])
            self.assertEqual(active['color'], '#F3DCCB')

            again = desk.launch()
            self.addCleanup(again.kill)
            again.wait_for('text', 'Search or enter address')
            self.assertIsNone(again.find('label', TITLES[0]))
            self.assertEqual(again.quit(), 0, again.output())

            # A button that has the keyboard takes Return for itself: Return on Skip Setup
            # skips, it does not step on. The tour starts again for a user not yet welcomed,
            # in a profile of its own.
            desk.write_settings({'welcomed': False})
            fresh = desk.launch(extra_env={'VIMEK_PROFILE': 'skipper'})
            self.addCleanup(fresh.kill)
            fresh.wait_for('label', TITLES[0])
            until('the primary button to have the keyboard',
                  lambda: (f := fresh.focused()) is not None and f.get_name() == 'Continue')
            for _ in range(8):
                if fresh.focused().get_name() == 'Skip Setup':
                    break
                fresh.press('Tab')
            self.assertEqual(fresh.focused().get_name(), 'Skip Setup')
            fresh.press('Return')
            fresh.wait_for('text', 'Search or enter address')
            self.assertIsNone(fresh.find('label', TITLES[1]), 'Return on Skip Setup stepped the tour on')
            until('the tour to be marked as seen', lambda: (stored(desk, 'settings.json') or {}).get('welcomed') is True)
            self.assertEqual(fresh.quit(), 0, fresh.output())


if __name__ == '__main__':
    e2e_main()
