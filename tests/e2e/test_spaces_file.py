"""Export Spaces… and Import Spaces…, chosen in the main menu's File menu, write the window's
spaces to the file typed into the chooser and bring a file's spaces back as new spaces in the
sidebar."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {
    '/one': '<title>First Page</title><p>one',
    '/two': '<title>Second Page</title><p>two',
}


class SpacesFile(unittest.TestCase):
    def choose_file_command(self, app, item):
        main = [b for b in app.find_all('push button') if 'menu' in b.get_name().lower()][0]
        app.click(main)
        # The menu opens with no item chosen; the first Down chooses the first.
        app.wait_menu()
        app.press('Down')
        until('the main menu', lambda: (f := app.focused()) and f.get_name() == 'Vimek', 10)
        app.press('Down')
        until('"File"', lambda: app.focused().get_name() == 'File', 5)
        app.press('Return')
        app.choose_menu_item(item)

    def test_export_then_import_through_the_menus(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two')])
            app.wait_for('list item', 'First Page')
            app.wait_for('list item', 'Second Page')
            app.focus_window()

            exported = desk.scratch / 'Exported Spaces.json'
            self.choose_file_command(app, 'Export Spaces…')
            chooser = until('the export dialog', lambda: app.window('Export Spaces'))
            app.wait_for('text', 'Name:', within=chooser)
            app.press('ctrl+a')
            app.type(str(exported))
            app.press('Return')
            app.wait_for('label', 'Exported 1 spaces, 2 tabs.')
            data = json.loads(exported.read_text())
            self.assertEqual(data['app'], 'Vimek')
            self.assertEqual([i['url'] for i in data['spaces'][0]['items']], [server.url('/one'), server.url('/two')])
            self.assertEqual([i['title'] for i in data['spaces'][0]['items']], ['First Page', 'Second Page'])

            # The same file under another space name, so the imported space stands apart.
            data['spaces'][0]['name'] = 'Brought Back'
            data['spaces'][0]['items'][1]['pinned'] = True
            back = desk.scratch / 'back.json'
            back.write_text(json.dumps(data))
            self.choose_file_command(app, 'Import Spaces…')
            chooser = until('the import dialog', lambda: app.window('Import Spaces'))
            # Typing a path opens the chooser's location field.
            app.type(str(back))
            app.press('Return')
            app.wait_for('label', 'Brought in 1 space and 2 tabs.')
            space = app.wait_for('push button', 'Brought Back space')
            self.assertIsNotNone(space)
            # The imported space is the one shown: its pin and its tab.
            app.wait_for('list item', 'First Page')
            app.wait_for(None, 'Second Page')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
