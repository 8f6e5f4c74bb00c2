"""The desktop's search finds bookmarks through the browser's search provider on the
session bus, as GNOME Shell asks it, and a result the user picks opens as a tab."""

import json
import unittest
import uuid

from vimek_e2e import Desktop, PageServer, e2e_main, until

class DesktopSearch(unittest.TestCase):
    def test_a_bookmark_is_found_and_opens_as_a_tab(self):
        with PageServer({'/kept': '<title>Kept Page</title>kept'}) as server, Desktop() as desk:
            url = server.url('/kept')
            desk.profile.mkdir(parents=True, exist_ok=True)
            (desk.profile / 'bookmarks.json').write_text(json.dumps(
                [{'id': str(uuid.uuid4()).upper(), 'title': 'Kept Page', 'url': url}]))
            desk.write_settings({'welcomed': True})
            app = desk.launch()
            self.addCleanup(app.kill)
            app.wait_for('push button', 'Main Menu')

            # The index is filled a few seconds after launch.
            found = until('the bookmark found', lambda: (r := desk.search_provider_call('GetInitialResultSet', "['kept']"))
                          and url in r and r, 30)
            self.assertEqual(found, f"(['{url}'],)")
            self.assertEqual(desk.search_provider_call('GetInitialResultSet', "['history']"), '(@as [],)')
            self.assertIn("'name': <'Kept Page'>", desk.search_provider_call('GetResultMetas', f"['{url}']"))

            self.assertIsNotNone(desk.search_provider_call('ActivateResult', url, "['kept']", '0'))
            app.wait_for('list item', 'Kept Page')
            self.assertIn('/kept', server.paths())
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
