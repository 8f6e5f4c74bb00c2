"""A question over a window holds the keyboard: typing and Tab never reach the page behind
the card, and the page's field has the keyboard again once the card is gone."""

import unittest

from sessions import move_to_new_space
from vimek_e2e import Desktop, PageServer, e2e_main, until

# Each load names itself apart, so that a test can tell the loaded page from the row that a
# restored session shows before it loads.
FORM = """<title>Form</title>
<input id=f autofocus aria-label=Field oninput="document.title = 'typed ' + this.value">
<script>document.title = 'Form ' + Math.round(performance.timeOrigin);</script>"""


def loaded_form(app, other_than=None):
    """The name of the form's row once a load of it has named itself."""
    def name():
        for node in app.find_all('list item'):
            text = node.get_name() or ''
            if text.startswith('Form ') and text != other_than:
                return text
        return None
    return until('the form to load', name)


def inside(node, card):
    while node is not None:
        if node.get_role_name() == 'dialog' and node.get_name() == card.get_name():
            return True
        node = node.get_parent()
    return False


class DialogFocus(unittest.TestCase):
    def test_the_card_keeps_keys_and_tab_from_a_focused_page_field(self):
        with PageServer({'/form': FORM}) as server, Desktop() as desk:
            first = desk.launch([server.url('/form')])
            earlier = loaded_form(first)
            self.assertEqual(first.quit(), 0, first.output())
            # The form's tab goes into a second space, "Work", which is the one on screen.
            move_to_new_space(desk.profile / 'session.json', 'Work')

            app = desk.launch()
            loaded_form(app, other_than=earlier)
            app.focus_window()
            app.type('a')
            app.wait_for('list item', 'typed a')

            app.click(app.wait_for('push button', 'Work space'), button=3)
            app.wait_menu()
            for _ in range(8):
                if app.focused().get_name() == 'Delete Space…':
                    break
                app.press('Down')
            self.assertEqual(app.focused().get_name(), 'Delete Space…')
            app.press('Return')
            card = app.wait_for('dialog', '\u201cWork\u201d', contains=True)
            self.assertEqual(card.get_description(),
                             'Its 1 tab closes with it. Favorites stay. You can undo this for a few seconds.')

            app.type('bc')
            app.press('Tab', 'Tab', 'Tab', 'Tab')
            app.type('d')
            # Tab goes round inside the card, never to the page.
            until('the keyboard to stay inside the card', lambda: inside(app.focused(), card), 5)
            self.assertTrue(app.find('list item', 'typed a'), 'the page heard nothing while the card was up')

            app.press('Escape')
            app.wait_gone('dialog', '\u201cWork\u201d', contains=True)
            app.type('z')
            app.wait_for('list item', 'typed az')
            self.assertTrue(app.find('push button', 'Work space'), 'Escape kept the space')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
