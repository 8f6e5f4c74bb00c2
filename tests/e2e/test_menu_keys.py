"""A menu opened with the pointer has no item chosen: the first Down chooses its first item,
so Down and Return run the first item, never the one below it (a folder's "Delete Folder")."""

import json
import uuid

from vimek_e2e import OneDesktop, e2e_main, until


class MenuKeys(OneDesktop):
    pages = {'/': '<title>One</title><p>one'}

    def first_down(self, app, node, button=3):
        """Opens `node`'s menu with a click and gives the item the first Down chooses."""
        app.click(node, button=button)
        opened = app.wait_menu()
        self.assertEqual(opened.get_role_name(), 'menu', f'the menu opened on "{opened.get_name()}"')
        app.press('Down')
        return until('an item to have the keyboard',
                     lambda: (f := app.focused()) is not None and f.get_role_name() == 'menu item' and f, 10).get_name()

    def test_the_first_down_chooses_the_first_item_of_each_menu(self):
        first = self.launch([self.server.url('/')])
        first.wait_for('list item', 'One')
        self.assertEqual(first.quit(), 0, first.output())
        path = self.profile / 'session.json'
        session = json.loads(path.read_text())
        session['spaces'][0]['folders'] = [{'id': str(uuid.uuid4()).upper(), 'name': 'Reading', 'collapsed': False}]
        path.write_text(json.dumps(session))

        app = self.launch([], profile=self.profile.name)
        row = app.wait_for('list item', 'One')
        menus = [
            (row, 3, 'Add to Favorites'),
            (app.wait_for('push button', 'More'), 1, 'Make It Yours…'),
            (app.wait_for('push button', 'Main Menu'), 1, 'Vimek'),
        ]
        for node, button, wanted in menus:
            with self.subTest(wanted):
                self.assertEqual(self.first_down(app, node, button), wanted)
                app.press('Escape')
                until('the menu to close', lambda: app.find('menu item', wanted) is None, 10)

        # Down and Return on a folder rename it; the folder stays.
        self.assertEqual(self.first_down(app, app.wait_for(name='Reading')), 'Rename')
        app.press('Return')
        field = until('the folder name to be edited',
                      lambda: (f := app.focused()) is not None and f.get_role_name() == 'text' and f, 10)
        self.assertEqual(app.text_in(field), 'Reading')
        app.press('ctrl+a')
        app.type('Papers')
        app.press('Return')
        app.wait_for(name='Papers')
        self.assertEqual(app.quit(), 0, app.output())
        folders = json.loads(path.read_text())['spaces'][0]['folders']
        self.assertEqual([f['name'] for f in folders], ['Papers'])


if __name__ == '__main__':
    e2e_main()
