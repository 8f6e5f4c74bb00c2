"""New space opens the space's sheet with the keyboard in its name field: the name typed
at once lands there and Return keeps it, without making another space. The sheet fits the
column, and it closes when the user goes to another space."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


def space_buttons(app):
    return [b.get_name() for b in app.find_all('push button')
            if b.get_name().endswith(' space') and b.get_name() != 'New space']


class SpaceSheet(unittest.TestCase):
    def test_a_new_space_takes_its_name_from_the_keyboard(self):
        with PageServer({'/start': '<title>Start</title><p>start'}) as server, Desktop() as desk:
            app = desk.launch([server.url('/start')])
            self.addCleanup(app.kill)
            app.wait_for('list item', 'Start')
            app.focus_window()
            first = until('the first space button', lambda: space_buttons(app))[0]
            archive = app.wait_for('push button', 'Archived tabs')
            before = app.center(archive)

            app.click(app.wait_for('push button', 'New space'))
            app.wait_for('text', 'Space name')
            until('the name field to have the keyboard',
                  lambda: (f := app.focused()) is not None and f.get_name() == 'Space name', 10)
            # The sheet fits the column: the bar's last button stays where it was.
            self.assertEqual(app.center(app.wait_for('push button', 'Archived tabs')), before)

            app.press('ctrl+a')
            app.type('Work')
            app.press('Return')
            app.wait_for('push button', 'Work space')
            self.assertEqual(len(space_buttons(app)), 2, space_buttons(app))

            # Going to another space closes the sheet.
            app.click(app.wait_for('push button', first))
            app.wait_gone('text', 'Space name', seconds=10)
            self.assertEqual(app.quit(), 0, app.output())
            session = json.loads((desk.profile / 'session.json').read_text())
            self.assertEqual([s['name'] for s in session['spaces']][1:], ['Work'])


if __name__ == '__main__':
    e2e_main()
