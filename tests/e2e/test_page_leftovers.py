"""What one page leaves on screen goes when the next page commits, and what one origin does
never counts against another: the link status line goes with the page whose link was under
the pointer, a tab that goes to another site loses the old site's icon, and an origin that
may not notify cannot use up the notifications of another port of the same host, whose
notifications and prompts name it with its scheme and port."""

import json
import struct
import subprocess
import time
import unittest
import zlib

from test_page_notifications import FakeNotifications
from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until


def red_png(size=16):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\0' + b'\xff\x00\x00' * size for _ in range(size))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


# Under the pointer, a link the status line names; a moment after the pointer comes, the page
# moves on to the other origin by itself, so the pointer never moves again.
HOVERED = '''<title>Hovered</title><link rel="icon" href="/red.png">
<body style="margin:0"><a href="OTHER/target-of-link"
style="display:block;width:100vw;height:100vh"
onmouseover="setTimeout(() => { location.href = 'OTHER/plain'; }, 1500)">Sign in to your bank</a></body>'''
PLAIN = '<title>Plain page</title><p>Nothing to hover.'
# Without a grant, asks and sends on load, many times, the second straight through the bridge
# its Notification uses.
NOISY = '''<title>Noisy</title><script>
for (let i = 0; i < 20; i++) {
  Notification.requestPermission();
  if (window.__vimekCall) window.__vimekCall({ t: 'show', title: 'noise ' + i }).catch(() => {});
}
setTimeout(() => { document.title = 'Noisy done'; }, 500);
</script>'''
# Sends three on a click, with its grant.
GRANTED = '''<title>Granted</title><style>button{position:fixed;inset:0;width:100%;height:100%}</style>
<button onclick="for (let i = 0; i < 3; i++) new Notification('Letter ' + i, { tag: 'n' + i })">go</button>
<script>addEventListener('load', () => { document.title = 'Granted ready'; })</script>'''


def red_pixels(desk, extents):
    """How many strongly red pixels the screen shows inside `extents`."""
    path = desk.scratch / 'screen.png'
    subprocess.run(['import', '-window', 'root', str(path)], env=desk.env, capture_output=True, timeout=30, check=True)
    script = ('import sys, gi\ngi.require_version("GdkPixbuf", "2.0")\nfrom gi.repository import GdkPixbuf\n'
              'p = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1]); x, y, w, h = map(int, sys.argv[2:6])\n'
              'data, stride, n = p.get_pixels(), p.get_rowstride(), p.get_n_channels()\n'
              'print(sum(1 for j in range(max(y, 0), min(y + h, p.get_height())) for i in range(max(x, 0), min(x + w, p.get_width()))'
              ' if data[j * stride + i * n] > 200 and data[j * stride + i * n + 1] < 60 and data[j * stride + i * n + 2] < 60))')
    out = subprocess.run(['/usr/bin/python3', '-c', script, str(path), str(extents.x), str(extents.y),
                          str(extents.width), str(extents.height)], capture_output=True, text=True, timeout=30, check=True)
    return int(out.stdout.strip())


class PageLeftovers(unittest.TestCase):
    def test_a_new_page_takes_the_old_ones_leftovers_and_origins_keep_their_own_limits(self):
        with PageServer({'/red.png': (200, {'Content-Type': 'image/png'}, red_png()), '/noisy': NOISY}) as one, \
                PageServer({'/plain': PLAIN, '/granted': GRANTED}) as two, Desktop() as desk:
            one.routes['/hovered'] = HOVERED.replace('OTHER', f'http://localhost:{two.port}')
            desk.write_settings({'sitePermissions': {f'http://127.0.0.1:{two.port}|notifications': True}})
            fake = FakeNotifications(desk)
            try:
                app = desk.launch([one.url('/hovered')])
                row = app.wait_for('list item', 'Hovered')
                until("the site's icon in its row", lambda: red_pixels(desk, row.get_extents(Atspi.CoordType.SCREEN)) > 20)
                page = app.wait_for('filler', 'WebKitWebView')
                with self.subTest('link status line'):
                    app.hover(page)
                    until('the status line', lambda: app.find('label', 'target-of-link', contains=True))
                    row = app.wait_for('list item', 'Plain page')
                    time.sleep(1)
                    self.assertIsNone(app.find('label', 'target-of-link', contains=True),
                                      'the status line outlived its page')
                with self.subTest('icon of the old site'):
                    time.sleep(1)
                    self.assertEqual(red_pixels(desk, row.get_extents(Atspi.CoordType.SCREEN)), 0,
                                     "the tab shows the old site's icon")

                with self.subTest('notification limit and names'):
                    app.open_tab(one.url('/noisy'), 'Noisy done')
                    app.open_tab(two.url('/granted'), 'Granted ready')
                    app.click(app.find_all('filler', 'WebKitWebView')[-1])
                    until('three notifications', lambda: len(fake.shown()) >= 3)
                    time.sleep(1)
                    shown = list(fake.shown().values())
                    self.assertEqual(sorted(c['body'] for c in shown), ['Letter 0', 'Letter 1', 'Letter 2'])
                    self.assertEqual({c['summary'] for c in shown}, {f'http://127.0.0.1:{two.port}'})
                self.assertEqual(app.quit(), 0, app.output())
            finally:
                fake.close()


if __name__ == '__main__':
    e2e_main()
