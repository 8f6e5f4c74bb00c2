"""Adding a site shortcut in Settings › Search: an address the form refuses says why under
the form and keeps what was typed; a good one is stored and the message goes."""

import json
import unittest

from vimek_e2e import Desktop, e2e_main, until


class SiteShortcuts(unittest.TestCase):
    def test_a_refused_shortcut_says_why_and_a_good_one_is_kept(self):
        with Desktop() as desk:
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('text', 'Search or enter address')
            app.press('Escape')
            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            app.click(app.wait_for('push button', 'Search'))
            keyword = app.wait_for('text', 'Keyword')
            address = app.wait_for('text', 'Search address')
            app.click(keyword)
            app.type('wk')

            cases = [('http://wiki.example/?q=%s', 'The address must start with https://.'),
                     ('https://wiki.example/?q=', 'Put %s in the address where your search words go.')]
            for typed, said in cases:
                app.click(address)
                app.press('ctrl+a', 'BackSpace')
                app.type(typed)
                app.click(app.wait_for('push button', 'Add'))
                app.wait_for('label', said)

            app.click(address)
            app.press('ctrl+a', 'BackSpace')
            app.type('https://wiki.example/?q=%s')
            app.click(app.wait_for('push button', 'Add'))
            for _, said in cases:
                app.wait_gone('label', said)
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            # The built-in shortcuts are written with the list once it changed; the new one
            # comes last, once, and neither refused address was kept.
            stored = settings['siteShortcuts']
            self.assertEqual(stored[-1]['kw'], 'wk')
            self.assertEqual([s['kw'] for s in stored].count('wk'), 1)
            self.assertEqual(stored[-1]['url'], 'https://wiki.example/?q=%s')


if __name__ == '__main__':
    e2e_main()
