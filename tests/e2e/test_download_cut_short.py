"""A file the server stops sending before the length it promised is a failed download: the
toast, the row and downloads.json say so, and Try again fetches it whole."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PROMISED = 3_000_000
SENT = 1_020_000
PIECE = 60_000


class Cut:
    """Serves the file cut short once, then whole."""

    def __init__(self):
        self.calls = 0

    def __call__(self, request):
        self.calls += 1
        whole = self.calls > 1
        if not whole:
            # An HTTP/1.0 answer whose connection closes after the last piece, well short of
            # the length promised: the engine takes the close for the end of the file.
            request.protocol_version = 'HTTP/1.0'
            request.close_connection = True

        def pieces():
            for _ in range((PROMISED if whole else SENT) // PIECE):
                yield b'x' * PIECE
        return (200, {'Content-Type': 'application/octet-stream', 'Content-Length': str(PROMISED),
                      'Content-Disposition': 'attachment; filename="broken.bin"'}, pieces())


class DownloadCutShort(unittest.TestCase):
    def test_a_body_cut_short_fails_and_try_again_fetches_it_whole(self):
        cut = Cut()
        pages = {
            '/links': '<title>Files</title><style>a{position:fixed;inset:0;display:block}</style>'
                      '<a href="/broken.bin">the file</a>',
            '/broken.bin': cut,
        }
        with PageServer(pages) as server, Desktop() as desk:
            (desk.scratch / 'config').joinpath('user-dirs.dirs').write_text('XDG_DOWNLOAD_DIR="$HOME/Fetched"\n')
            fetched = desk.scratch / 'home' / 'Fetched'
            app = desk.launch([server.url('/links')])
            app.wait_for('list item', 'Files')
            app.click(app.wait_for('filler', 'WebKitWebView'))

            until('the failure toast', lambda: app.find_all('label', 'Download failed:', contains=True, shown=False),
                  30, 0.05)
            self.assertEqual(app.find_all('label', 'Downloaded broken.bin', shown=False), [])
            # The ring has gone with the download; the palette opens the list.
            app.press('ctrl+l')
            app.wait_for('text', 'Search or enter address')
            app.type('Show Downloads')
            app.wait_for('list item', 'Show Downloads', contains=True)
            app.press('Return')
            app.wait_for('list item', 'broken.bin')
            app.wait_for('label', 'Failed', contains=True)
            self.assertFalse((fetched / 'broken.bin').exists(), 'no partial file is left as if it were whole')
            stored = json.loads((desk.profile / 'downloads.json').read_text())
            self.assertEqual([s['state'] for s in stored], ['failed'])

            app.click(app.wait_for('push button', 'Try again'))
            app.wait_for('push button', 'Show in Folder', seconds=60)
            self.assertEqual((fetched / 'broken.bin').stat().st_size, PROMISED)
            self.assertEqual(app.quit(), 0, app.output())
            stored = json.loads((desk.profile / 'downloads.json').read_text())
            self.assertEqual([s['state'] for s in stored], ['done'])


if __name__ == '__main__':
    e2e_main()
