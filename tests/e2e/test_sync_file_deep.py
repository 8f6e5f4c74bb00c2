"""A sync file nested far deeper than any real one, as a damaged or hostile folder could
hold: reading it once crashed every start. The browser starts, says the file couldn't be
read, keeps the user's bookmarks and writes a readable file of its own at quit."""

import json
import unittest

from test_sync_file import seconds_since_2001, users_sync_folder
from vimek_e2e import Desktop, e2e_main


class DeepSyncFile(unittest.TestCase):
    def test_a_file_nested_too_deeply_is_refused_at_start_with_a_toast(self):
        with Desktop() as desk:
            sync = users_sync_folder(desk)
            # 600 KB of brackets: copying them recursively once crashed every start.
            deep = '[' * 300000 + ']' * 300000
            (sync / 'Vimek Sync.json').write_text(
                '{"machine":"other-machine","machineID":"OTHER-MACHINE-INSTALL","saved":%f,"spaces":[],"pins":[],'
                '"bookmarks":[%s]}' % (seconds_since_2001(), deep))

            app = desk.launch()
            app.wait_for('label', '"Vimek Sync.json" couldn\'t be read, so nothing was synced from it '
                                  '(nested too deeply).')
            app.wait_for('push button', 'Mine')
            self.assertEqual(app.quit(), 0, app.output())
            self.assertEqual([b['url'] for b in json.loads((desk.profile / 'bookmarks.json').read_text())],
                             ['https://mine.example/'])
            written = json.loads((sync / 'Vimek Sync.json').read_text())
            self.assertNotEqual(written['machine'], 'other-machine', 'this computer wrote a readable file at quit')



if __name__ == '__main__':
    e2e_main()
