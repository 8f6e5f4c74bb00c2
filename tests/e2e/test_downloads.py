"""A file the user clicks lands in the desktop's Downloads folder; the ring and the panel show it."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, has_state, until

PIECE = bytes(range(256)) * 256  # 64 KiB
PIECES = 24


def slow_file(_request):
    def pieces():
        for _ in range(PIECES):
            time.sleep(0.4)
            yield PIECE
    return (200, {'Content-Type': 'application/octet-stream', 'Content-Length': str(len(PIECE) * PIECES),
                  'Content-Disposition': 'attachment; filename="../../report.bin"'}, pieces())


# The link covers the whole page, so a click anywhere on the page is a click on it.
PAGES = {
    '/links': '<title>Files</title><style>a{position:fixed;inset:0;display:block}</style>'
              '<a href="/files/report.bin">the report</a>',
    '/files/report.bin': slow_file,
}


class Downloads(unittest.TestCase):
    def test_a_clicked_file_downloads_into_the_users_folder_and_stays_listed(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            # The desktop names its own Downloads folder; it does not exist yet.
            (desk.scratch / 'config').joinpath('user-dirs.dirs').write_text('XDG_DOWNLOAD_DIR="$HOME/Fetched"\n')
            fetched = desk.scratch / 'home' / 'Fetched'
            app = desk.launch([server.url('/links')])
            app.wait_for('list item', 'Files')
            app.click(app.wait_for('filler', 'WebKitWebView'))

            ring = app.wait_for('push button', 'Downloads')
            app.click(ring)
            row = app.wait_for('list item', 'report.bin')

            # The row's menu walks from the keyboard while the file still arrives: each Down
            # moves one item on. The panel is a window of its own, and the browser window
            # behind it still marks the control it last gave the keyboard to; the menu's own
            # items tell where the keyboard is.
            def current_item():
                items = [m for m in app.find_all('menu item') if has_state(m, 'focused')]
                return items[0].get_name() if items else None

            def walk(steps):
                walked = [until('the menu to take the keyboard', current_item, 10)]
                for _ in range(steps):
                    app.press('Down')
                    until('Down to move on', lambda: current_item() not in (None, walked[-1]), 5)
                    walked.append(current_item())
                return walked
            app.focus_window(row)
            app.click(row, button=3)
            # The menu opens with no item chosen; the first Down chooses the first.
            app.wait_for('menu item', 'Copy Link')
            app.press('Down')
            self.assertEqual(walk(1), ['Copy Link', 'Remove from List'])
            time.sleep(1)
            self.assertEqual(current_item(), 'Remove from List', 'the keyboard stays on its item as the file arrives')
            app.press('Up')
            until('Up to go back', lambda: current_item() == 'Copy Link', 5)
            app.press('Escape')
            until('the menu to close', lambda: not app.find_all('menu item'), 5)
            app.wait_for('push button', 'Show in Folder', seconds=60)
            self.assertEqual(app.unnamed_controls(), [], 'every control of the panel has a name')
            self.assertEqual((fetched / 'report.bin').read_bytes(), PIECE * PIECES)

            # Once the file is there, the menu offers it and Copy Link does its work.
            app.click(row, button=3)
            app.wait_for('menu item', 'Open')
            app.press('Down')
            self.assertEqual(walk(2), ['Open', 'Show in Folder', 'Copy Link'])
            app.press('Return')
            until('the link on the clipboard', lambda: desk.clipboard_text() == server.url('/files/report.bin'), 15, 0.3)
            # The page that offered the file stays.
            app.wait_for('list item', 'Files')
            until('the ring to go', lambda: not app.find_all('push button', 'Downloads',
                                                             within=app.window('Files')))
            self.assertEqual(app.quit(), 0, app.output())

            stored = json.loads((desk.profile / 'downloads.json').read_text())
            self.assertEqual(len(stored), 1)
            self.assertEqual(stored[0]['state'], 'done')
            self.assertEqual(stored[0]['name'], 'report.bin')
            self.assertEqual(stored[0]['dest'], str(fetched / 'report.bin'))
            self.assertEqual(stored[0]['source'], server.url('/files/report.bin'))


if __name__ == '__main__':
    e2e_main()
