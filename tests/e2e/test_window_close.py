"""Closing the first of two windows hands its tabs to the window that stays: they show in
its sidebar, the saved session keeps them, and they come back at the next start."""

import json
import unittest

import vimek_e2e
from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {f'/{n}': f'<title>Page {n}</title><p>{n}' for n in range(1, 13)}
PAGES['/other'] = '<title>Other window</title><p>other'


def shown_windows(app):
    return [w for w in app.windows() if vimek_e2e.visible(w) or vimek_e2e.has_state(w, 'visible')]


class WindowClose(unittest.TestCase):
    def test_the_window_that_stays_takes_over_the_closed_first_windows_tabs(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url(f'/{n}') for n in range(1, 13)])
            first = until('the first window', lambda: app.window(), 30)
            app.wait_for('list item', 'Page 12', within=first)

            app.press('ctrl+n')
            until('a second window', lambda: len(shown_windows(app)) == 2, 30)
            second = next(w for w in shown_windows(app) if w != first)
            app.type(server.url('/other'))
            app.press('Return')
            app.wait_for('list item', 'Other window', within=second)

            # Without a window manager the second window covers the first: the first comes to
            # the top, as a click on it would bring it, before its × is pressed.
            _, _, wid = app._x_window_origin(first)
            desk.xdotool('windowraise', wid)
            app.click(app.wait_for('push button', 'Close', within=first))
            until('the first window to close', lambda: len(shown_windows(app)) == 1, 30)
            for n in range(1, 13):
                app.wait_for('list item', f'Page {n}', within=second)

            def saved_urls():
                try:
                    return sorted(t['url'] for t in json.loads((desk.profile / 'session.json').read_text())['tabs'])
                except (OSError, ValueError, KeyError):
                    return None
            expected = sorted([server.url(f'/{n}') for n in range(1, 13)] + [server.url('/other')])
            until('the session to keep every tab', lambda: saved_urls() == expected, 15)
            self.assertEqual(app.quit(), 0, app.output())

            again = desk.launch()
            for n in range(1, 13):
                again.wait_for('list item', f'Page {n}')
            again.wait_for('list item', 'Other window')
            self.assertEqual(again.quit(), 0, again.output())


if __name__ == '__main__':
    e2e_main()
