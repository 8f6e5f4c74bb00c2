"""The settings reached from the assistant panel: the AI page, then Integrations, where the
desktop search switch empties the search provider's index at once and fills it again."""

import json
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, until

class IntegrationsSettings(unittest.TestCase):
    def test_desktop_search_off_finds_nothing_and_on_again_finds_the_bookmark(self):
        with PageServer({'/kept': '<title>Kept Page</title>kept'}) as server, Desktop() as desk:
            url = server.url('/kept')
            desk.profile.mkdir(parents=True, exist_ok=True)
            (desk.profile / 'bookmarks.json').write_text(json.dumps(
                [{'id': str(uuid.uuid4()).upper(), 'title': 'Kept Page', 'url': url}]))
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('push button', 'Main Menu')
            found = f"(['{url}'],)"
            until('the bookmark found by its title',
                  lambda: desk.search_provider_call('GetInitialResultSet', "['kept', 'page']") == found, 30)

            # The assistant panel's own way to the settings: its AI page.
            app.press('Escape')
            app.press('ctrl+j')
            app.click(app.wait_for('push button', 'Set Up AI…'))
            app.wait_for('check box', 'Use AI in Vimek')
            self.assertIsNone(app.find('check box', 'Ask before consequential actions'), 'AI off shows one row')

            app.click(app.wait_for('push button', 'Integrations'))
            search = app.wait_for('check box', 'Desktop search')
            app.click(search)
            until('the index to be emptied',
                  lambda: desk.search_provider_call('GetInitialResultSet', "['kept']") == '(@as [],)', 10)
            until('the setting to be stored', lambda: json.loads((desk.config / 'settings.json').read_text())
                  .get('vimek.spotlight.enabled') is False)

            app.click(search)
            until('the bookmark found again',
                  lambda: desk.search_provider_call('GetInitialResultSet', "['kept']") == found, 10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
