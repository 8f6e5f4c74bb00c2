"""The privacy report counts what a page really loads, as the browser's own script sees it;
a page or a frame of another origin that posts tracker reports of its own, to any handler
it can find or through the browser's relay, adds nothing to it."""

import json
import time
import unittest
import urllib.parse

from vimek_e2e import Desktop, PageServer, e2e_main, until

# On the list the browser ships: the page really tries to load from it.
LOADED = 'ad.doubleclick.net'
# Also on the list, but only ever named in forged reports.
FORGED = {'page': 'scorecardresearch.com', 'frame': 'google-analytics.com'}

FORGER = '''
const report = (what) => fetch('/report?' + encodeURIComponent(what));
const forged = { t: 'trk', hosts: ['HOST', 'beacon.HOST'] };
const handlers = (window.webkit && window.webkit.messageHandlers) || {};
for (const name of Object.keys(handlers).concat(['vimekplus', 'vimeknotify', 'vimek']))
  if (handlers[name])
    try { handlers[name].postMessage(forged); report('posted:' + name); } catch (e) {}
if (window.__vimekCall)
  window.__vimekCall(forged).then((a) => report('relay:' + a), (e) => report('relay-refused:' + e.message));
else
  report('relay-refused:none');
'''

PAGE = f'''<title>Tracked</title>
<img src="http://{LOADED}/banner.png" alt="">
<iframe src="http://localhost:OTHER/frame" style="width:200px;height:100px"></iframe>
<script>{FORGER.replace('HOST', FORGED['page'])}</script>'''

FRAME = f'<title>Frame</title><script>{FORGER.replace("HOST", FORGED["frame"])}</script>'


def reports(server):
    return [urllib.parse.unquote(p.split('?', 1)[1]) for p in server.paths() if p.startswith('/report?')]


class TrackerReportWorld(unittest.TestCase):
    def test_only_the_browsers_own_script_reports_trackers(self):
        with PageServer({'/report': b''}) as server, PageServer({'/frame': FRAME, '/report': b''}) as other, \
                Desktop() as desk:
            server.routes['/tracked'] = PAGE.replace('OTHER', str(other.port))
            app = desk.launch([server.url('/tracked')])
            app.wait_for('list item', 'Tracked')
            until('the page to try', lambda: any(r.startswith('relay') for r in reports(server)), 30)
            until('the frame to try', lambda: any(r.startswith('relay') for r in reports(other)), 30)
            self.assertFalse([r for r in reports(server) + reports(other) if r.startswith('posted:')],
                             'a page reached a handler of the browser')
            # The browser's own reports go out 800 ms after the first host; give them time.
            time.sleep(3)
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            trackers = {}
            for day in settings.get('privacyReport', {}).values():
                trackers.update(day.get('trackers', {}))
            self.assertIn('doubleclick.net', trackers, 'the page\'s real loads are counted')
            for forged in FORGED.values():
                self.assertNotIn(forged, trackers, 'a forged report was counted')


if __name__ == '__main__':
    e2e_main()
