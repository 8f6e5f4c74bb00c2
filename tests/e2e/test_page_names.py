"""Every control on every page the program opens has a name a screen reader can say, never
its class name: each step of the first-run tour, each page of Settings, each section of the
Library and the floating panels."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, dump, e2e_main, until

TOUR = ['A browser that gets out of the way.']
SECTIONS = ['General', 'Look', 'Tabs', 'Spaces', 'Glance', 'Search', 'Privacy', 'Sites', 'Passwords', 'Bookmarks',
            'Downloads', 'Extensions', 'AI', 'Integrations', 'Shortcuts', 'About']
LIBRARY = ['Downloads', 'Archive', 'Reading List', 'Bookmarks', 'History']


class PageNames(unittest.TestCase):
    def assertAllNamed(self, app, where, within=None):
        # Rows and pages fill in over a moment; a name is checked once they hold still.
        time.sleep(0.4)
        unnamed = app.unnamed_controls(within)
        self.assertEqual(unnamed, [], f'{where}:\n' + dump(within if within is not None else app.window()))

    def test_every_page_the_program_opens_names_its_controls(self):
        with PageServer({'/': '<title>Reading</title><p>Some text</p>'}) as server, \
                Desktop(welcomed=False) as desk:
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('label', TOUR[0])
            self.assertAllNamed(app, 'the tour')
            while not app.find('push button', 'Start Browsing'):
                app.press('Return')
                time.sleep(0.6)
                self.assertAllNamed(app, 'a step of the tour')
            app.press('Return')
            app.wait_gone('push button', 'Start Browsing')
            app.press('Escape')
            app.open_tab(server.url('/'), 'Reading')

            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            for section in SECTIONS:
                with self.subTest(settings=section):
                    app.click(app.wait_for('push button', section))
                    self.assertAllNamed(app, f'the {section} page of Settings')

            app.press('ctrl+h')
            library = until('the Library', lambda: app.window('Library'))
            for section in LIBRARY:
                with self.subTest(library=section):
                    app.click(app.wait_for(None, section, within=library))
                    self.assertAllNamed(app, f'the {section} section of the Library', library)
            app.press('Escape')

            # The archive's panel, from the space bar.
            app.focus_window(app.window('Reading'))
            app.click(app.wait_for('push button', 'Archived tabs'))
            app.wait_for(name='Nothing archived yet', seconds=10)
            self.assertAllNamed(app, 'the archive panel')
            app.press('Escape')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
