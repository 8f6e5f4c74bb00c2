"""A download the user did not start asks first. Five hidden frames to an attachment save
nothing and raise one question; "Allow" with "Remember for this site" lets the asked file
through and is kept for the site. A clicked file still downloads at once. A page that sends
itself to a file long after it was opened asks too."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


def attachment(request):
    name = request.path.rsplit('=', 1)[-1]
    return (200, {'Content-Type': 'application/octet-stream',
                  'Content-Disposition': f'attachment; filename="file{name}.desktop"'}, b'[Desktop Entry]\n')


PAGES = {
    '/frames': '<title>Frames</title>' + ''.join(
        f'<iframe style="display:none" src="/get?n={n}"></iframe>' for n in range(5)),
    '/link': '<title>Link</title><style>a{position:fixed;inset:0;display:block}</style>'
             '<a href="/get?n=9">the file</a>',
    '/get': attachment,
    # Well after it was opened, the page sends itself to a file.
    '/move': '<title>Mover</title><script>setTimeout(() => { location.href = "/get?n=7"; }, 6000);</script>',
}


class DownloadAsks(unittest.TestCase):
    def test_unasked_downloads_wait_for_the_user(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            (desk.scratch / 'config').joinpath('user-dirs.dirs').write_text('XDG_DOWNLOAD_DIR="$HOME/Fetched"\n')
            fetched = desk.scratch / 'home' / 'Fetched'
            saved = lambda: sorted(p.name for p in fetched.iterdir()) if fetched.exists() else []

            # A click on a link is the user's own download.
            app = desk.launch([server.url('/link')])
            app.wait_for('list item', 'Link')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            until('the clicked file', lambda: saved() == ['file9.desktop'])

            app.open_tab(server.url('/frames'), 'Frames')
            app.wait_for('label', f'http://127.0.0.1:{server.port} wants to download several files')
            time.sleep(2)
            self.assertEqual(saved(), ['file9.desktop'], 'nothing is saved before the answer')
            app.click(app.wait_for('push button', 'Allow'))
            until('the allowed file', lambda: len(saved()) == 2)
            time.sleep(2)
            self.assertEqual(len(saved()), 2, saved())
            self.assertIsNone(app.find('label', f'http://127.0.0.1:{server.port} wants to download several files'),
                              'the other frames asked no more')

            # Another origin of the same server, which no answer covers yet.
            app.open_tab(f'http://localhost:{server.port}/move', 'Mover')
            app.wait_for('label', f'http://localhost:{server.port} wants to download several files', seconds=20)
            self.assertEqual(len(saved()), 2, 'the moved-to file waits for the answer')
            app.click(app.wait_for('push button', "Don't Allow"))
            time.sleep(1)
            self.assertEqual(len(saved()), 2, saved())
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertEqual(settings['sitePermissions'].get(f'http://127.0.0.1:{server.port}|downloads'), True)


if __name__ == '__main__':
    e2e_main()
