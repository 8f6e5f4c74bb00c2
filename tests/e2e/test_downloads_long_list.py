"""A downloads.json of 10,000 items, as years of downloading leave it, opens at once: the
list keeps the newest 200, as the file does, and makes rows only for what is in view. A
download stored as running reads as interrupted and can be removed, and a stored name
holding direction marks is shown without them."""

import json
import time
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, has_state, until

COUNT = 10_000
KEPT = 200
NOW = time.time() - 978307200  # seconds since 2001, the stores' reference date
# Stored names as a page or another program may have left them.
HOSTILE = 'Green Border \u202Eexe.txt\u0007'
SHOWN = 'Green Border exe.txt'


def stored_downloads():
    items = []
    for n in range(COUNT):
        name = HOSTILE if n == 0 else 'half.bin' if n == 1 else f'file-{n:05d}.bin'
        items.append({
            'id': str(uuid.UUID(int=n + 1)).upper(), 'name': name,
            'dest': f'/nowhere/{n}.bin', 'source': f'https://files.example/{n}',
            'state': 'running' if n == 1 else 'done', 'date': NOW - n * 60, 'note': '',
        })
    return json.dumps(items)


class DownloadsLongList(unittest.TestCase):
    def test_ten_thousand_stored_downloads_open_at_once_and_keep_the_newest(self):
        with PageServer({'/page': '<title>Page</title><p>page'}) as server, Desktop() as desk:
            desk.profile.mkdir(parents=True, exist_ok=True)
            (desk.profile / 'downloads.json').write_text(stored_downloads())
            app = desk.launch([server.url('/page')])
            app.wait_for('list item', 'Page')
            app.press('ctrl+l')
            app.wait_for('text', 'Search or enter address')
            app.type('Show Downloads')
            app.wait_for('list item', 'Show Downloads', contains=True)
            app.press('Return')

            # The window answers while the list opens, and the name reads as stored without
            # the marks that reverse it or the control character.
            first = app.wait_for('list item', SHOWN, seconds=20)
            self.assertEqual([label.get_name() for label in app.find_all('label', 'Green Border', contains=True)],
                             [SHOWN])

            # The download that was running when the program last ended is interrupted, and
            # its row's remove button takes it out of the list and the file.
            half = app.wait_for('list item', 'half.bin')
            app.wait_for('label', 'Failed \u00b7 Interrupted', within=half)
            app.focus_window(half)
            app.hover(half)
            app.click(app.wait_for('push button', 'Remove from the list', within=half))
            app.wait_gone('list item', 'half.bin')
            until('the file without it', lambda: 'half.bin' not in (desk.profile / 'downloads.json').read_text())

            # The end of the list is the 200th newest item.
            app.click(app.wait_for('label', SHOWN, within=first))
            until('the list to have the keyboard',
                  lambda: any(has_state(item, 'focused') for item in app.find_all('list item', SHOWN)), 10)
            app.press('End')
            app.wait_for('list item', f'file-{KEPT - 1:05d}.bin', seconds=10)
            self.assertIsNone(app.find('list item', f'file-{KEPT:05d}.bin'))

            self.assertEqual(app.quit(), 0, app.output())
            stored = json.loads((desk.profile / 'downloads.json').read_text())
            self.assertEqual(len(stored), KEPT - 1)
            self.assertNotIn('running', {item['state'] for item in stored})


if __name__ == '__main__':
    e2e_main()
