"""Boost This Site… opens the editor of the page's site; a switch pressed there is kept."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, dump, e2e_main, until

PAGES = {'/read': '<title>Article</title><p>words'}


class BoostPanel(unittest.TestCase):
    def test_the_boost_editor_opens_from_its_keys_and_saves_what_the_user_sets(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/read')])
            app.wait_for('list item', 'Article')
            app.focus_window()
            app.press('ctrl+alt+shift+b')
            app.wait_for('label', 'Live on this page. Saved as you go.')
            self.assertEqual(app.unnamed_controls(), [], dump(app.window()))
            switch = until('the Dark page switch', lambda: [
                n for n in app.find_all(name='Dark page') if n.get_role_name() != 'label'])[0]
            app.click(switch)
            until('the boost to be saved', lambda: (desk.config / 'settings.json').exists() and
                  '"dark":true' in (desk.config / 'settings.json').read_text().replace(' ', ''))
            self.assertEqual(app.quit(), 0, app.output())
            settings = json.loads((desk.config / 'settings.json').read_text())
            self.assertTrue(settings['boosts']['127.0.0.1']['dark'], settings.get('boosts'))


if __name__ == '__main__':
    e2e_main()
