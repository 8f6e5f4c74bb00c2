"""VIMEK_PROFILE names a folder inside the data folder; a path is refused, never followed."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

PAGES = {'/': '<title>Start page</title><p>hello'}


class ProfileName(unittest.TestCase):
    def test_a_profile_name_that_is_a_path_is_refused_and_nothing_is_written(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            data = desk.scratch / 'data'
            outside = desk.scratch / 'outside'
            before = sorted(p.name for p in data.iterdir())
            for value in ['../outside', str(outside), 'Work/Sub', '..', '.', '']:
                with self.subTest(value=value):
                    app = desk.launch([server.url('/')], extra_env={'VIMEK_PROFILE': value})
                    self.assertEqual(app.process.wait(60), 2, app.output())
                    self.assertIn(f'VIMEK_PROFILE is “{value}”, but it must be the name of one folder',
                                  app.output())
                    self.assertFalse(outside.exists())
                    self.assertEqual(sorted(p.name for p in data.iterdir()), before)
            self.assertEqual(server.requests, [])

            # A plain folder name is a profile of its own beside the default one.
            app = desk.launch([server.url('/')], extra_env={'VIMEK_PROFILE': 'Work'})
            app.wait_for('list item', 'Start page')
            self.assertEqual(app.quit(), 0, app.output())
            self.assertTrue((data / 'Work' / 'session.json').exists())
            self.assertFalse((data / 'Vimek').exists())


if __name__ == '__main__':
    e2e_main()
