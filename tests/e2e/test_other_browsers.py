"""Other browsers' bookmarks, found where the desktop keeps their profiles: a Chromium
profile in $XDG_CONFIG_HOME (and none under ~/.config) gets its row in Settings › General,
and its bookmarks come over as pins."""

import json
import unittest

from vimek_e2e import Desktop, e2e_main, until

BOOKMARKS = {'roots': {'bookmark_bar': {'children': [
    {'type': 'url', 'name': 'Site one', 'url': 'https://one.example/'},
    {'type': 'url', 'name': 'Site two', 'url': 'https://two.example/'}]}}}


class OtherBrowsers(unittest.TestCase):
    def test_a_chromium_profile_in_the_desktops_config_folder_is_offered(self):
        with Desktop() as desk:
            # The desktop's configuration folder is not ~/.config here.
            profile = desk.scratch / 'config' / 'chromium' / 'Default'
            profile.mkdir(parents=True)
            (profile / 'Bookmarks').write_text(json.dumps(BOOKMARKS))
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('text', 'Search or enter address')
            app.press('Escape')
            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            app.wait_for('push button', 'Import from Chromium', shown=False)
            # The row is far down the page: the keyboard goes to its button, which scrolls it in.
            for _ in range(80):
                node = app.focused()
                if node is not None and node.get_name() == 'Import from Chromium':
                    break
                app.press('Tab')
            else:
                raise AssertionError('"Import from Chromium" never takes the keyboard')
            app.press('Return')
            app.wait_for('label', 'Brought over 2 bookmarks from Chromium as pins.')
            app.wait_for('list item', 'Site one')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
