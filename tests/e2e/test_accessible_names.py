"""Every control a person can act on has a name a screen reader can say: the main window, the
space editor, a tab's rename field and the delete-space confirmation."""

import unittest

from vimek_e2e import Desktop, PageServer, dump, e2e_main, until, walk

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
}


class AccessibleNames(unittest.TestCase):
    def assertAllNamed(self, app, within=None):
        unnamed = app.unnamed_controls(within)
        self.assertEqual(unnamed, [], dump(within if within is not None else app.window()))

    def test_every_control_of_the_window_and_its_prompts_has_a_name(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two')])
            app.wait_for('list item', 'Second page')
            self.assertAllNamed(app)
            # Icons beside named controls stay out of the way.
            images = [n for n in walk(app.window())
                      if n.get_role_name() == 'image' and (not n.get_name() or n.get_name().startswith('gtkmm__'))]
            self.assertEqual(len(images), 0, dump(app.window()))

            # The rename field in place of a row's title.
            row = app.find('list item', 'First page')
            app.click(row, count=2)
            app.wait_for('text', within=row)
            self.assertAllNamed(app)
            app.press('Escape')
            app.wait_gone('text', within=row)

            # A new space opens the space editor on itself.
            app.click(app.wait_for('push button', 'New space'))
            app.wait_for('push button', 'Done')
            self.assertAllNamed(app)
            app.click(app.find('push button', 'Done'))

            # Deleting the first space, which still has tabs, asks first.
            app.click(app.wait_for('push button', 'Personal space'), button=3)
            until('the space menu to open', lambda: app.find('menu item', 'Delete Space…'))
            app.focus_menu_item('Delete Space…', steps=4)
            app.press('Return')
            prompt = app.wait_for('dialog', 'Delete “Personal”?')
            self.assertIn('2 tabs close with it', prompt.get_description())
            self.assertAllNamed(app, prompt)
            self.assertAllNamed(app)
            app.press('Escape')
            app.wait_gone('dialog', 'Delete “Personal”?')
            # The space stays with its tabs: they show again when it is chosen.
            app.click(app.wait_for('push button', 'Personal space'))
            app.wait_for('list item', 'First page')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
