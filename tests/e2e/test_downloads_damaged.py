"""A downloads list that cannot be read is kept aside, and the first window says so."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {'/links': '<title>Files</title><p>files'}


class DamagedDownloads(unittest.TestCase):
    def test_a_damaged_list_is_kept_aside_and_said_in_the_first_window(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            desk.profile.mkdir(parents=True, exist_ok=True)
            (desk.profile / 'downloads.json').write_text('[{"id": broken')
            app = desk.launch([server.url('/links')])
            # The toast shows for a few seconds while the window comes up.
            until('the toast about the damaged list', lambda: app.find_all(
                'label', 'The downloads list could not be read. It was kept as downloads.damaged.json.', shown=False),
                30, 0.05)
            self.assertEqual(app.quit(), 0, app.output())
            self.assertEqual((desk.profile / 'downloads.damaged.json').read_text(), '[{"id": broken')
            self.assertEqual(json.loads((desk.profile / 'downloads.json').read_text()), [])


if __name__ == '__main__':
    e2e_main()
