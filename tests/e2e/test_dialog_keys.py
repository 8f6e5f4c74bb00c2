"""While a question is up over a window only its own keys act: the window's shortcuts never
reach the tabs behind it, while a field in the card still edits with Ctrl+A. A destructive
question opens on its safe answer, so Return keeps what the user has, and Tab stops only on
controls, never on the message."""

import time

from sessions import move_to_new_space
from vimek_e2e import OneDesktop, e2e_main, until

PAGE = '''<title>Asker</title>
<style>button{position:fixed;inset:0;width:100%;height:100%}</style>
<button onclick="step()">go</button>
<script>
let n = 0;
addEventListener('load', () => { document.title = 'Asker ready'; });
function step() {
  n += 1;
  if (n === 1) document.title = 'prompt [' + prompt('Your name?', 'old') + ']';
  else document.title = 'confirm ' + confirm('Go on?');
}
</script>'''

# The window's shortcuts that would change what is behind the card: close the tab, open a
# tab, reload, open the palette, open a window.
SHORTCUTS = ('ctrl+w', 'ctrl+t', 'F5', 'ctrl+l', 'ctrl+k', 'ctrl+n')


def inside(node, name):
    while node is not None:
        if node.get_role_name() == 'dialog' and name in (node.get_name() or ''):
            return True
        node = node.get_parent()
    return False


class DialogKeys(OneDesktop):
    pages = {'/': PAGE}

    def assert_nothing_behind_changed(self, app, tabs):
        # What the keys would have done (a tab, a window, the palette) shows within a moment.
        time.sleep(1)
        self.assertEqual(len(app.find_all('list item')), tabs, 'a tab opened or closed')
        self.assertIsNone(app.find('text', 'Search or enter address'), 'the palette opened behind the card')
        self.assertEqual(len(app.windows()), 1, 'a window opened behind the card')

    def test_a_page_question_keeps_the_window_shortcuts_from_the_tabs_behind_it(self):
        server = self.server
        app = self.launch([server.url('/')])
        app.wait_for('list item', 'Asker ready')
        before = len(server.paths())
        app.click(app.wait_for('filler', 'WebKitWebView'))
        app.wait_for('dialog', '127.0.0.1', contains=True)
        until('the field to have the keyboard', lambda: (f := app.focused()) is not None and f.get_role_name() == 'text')
        app.press(*SHORTCUTS)
        # The keys the field needs still act in it.
        app.press('ctrl+a')
        app.type('kept')
        self.assertEqual(app.text_in(app.focused()), 'kept')
        self.assert_nothing_behind_changed(app, 1)
        self.assertEqual(len(server.paths()), before, 'the page reloaded behind the card')
        app.press('Return')
        app.wait_for('list item', 'prompt [kept]')

        # A question without a field holds them the same way.
        app.click(app.wait_for('filler', 'WebKitWebView'))
        app.wait_for('label', 'Go on?')
        app.press(*SHORTCUTS)
        self.assertIsNotNone(app.find('label', 'Go on?'), 'the card went with the keys')
        self.assert_nothing_behind_changed(app, 1)
        app.press('Escape')
        app.wait_for('list item', 'confirm false')
        self.assertEqual(app.quit(), 0, app.output())

    def test_delete_space_opens_on_cancel_and_tab_stops_only_on_buttons(self):
        first = self.launch([self.server.url('/')])
        first.wait_for('list item', 'Asker ready')
        self.assertEqual(first.quit(), 0, first.output())
        # The page's tab goes into a second space, "Work", which is the one on screen.
        move_to_new_space(self.profile / 'session.json', 'Work')

        app = self.launch([], profile=self.profile.name)
        app.wait_for('list item', 'Asker ready')
        app.click(app.wait_for('push button', 'Work space'), button=3)
        app.choose_menu_item('Delete Space…')
        app.wait_for('dialog', '\u201cWork\u201d', contains=True)
        focused = until('the keyboard in the card', lambda: (f := app.focused()) and inside(f, 'Work') and f)
        self.assertEqual((focused.get_role_name(), focused.get_name()), ('push button', 'Cancel'))

        app.press('ctrl+w', 'ctrl+shift+w')
        self.assertIsNotNone(app.find('list item', 'Asker ready'), 'Ctrl+W closed the tab behind the card')
        seen = set()
        for _ in range(4):
            app.press('Tab')
            f = until('the keyboard in the card', lambda: (f := app.focused()) and inside(f, 'Work') and f, 5)
            seen.add((f.get_role_name(), f.get_name()))
        self.assertEqual({role for role, _ in seen} - {'push button', 'dialog'}, set(), seen)

        for _ in range(4):
            if app.focused().get_name() == 'Cancel':
                break
            app.press('Tab')
        self.assertEqual(app.focused().get_name(), 'Cancel')
        app.press('Return')
        app.wait_gone('dialog', '\u201cWork\u201d', contains=True)
        self.assertTrue(app.find('push button', 'Work space'), 'Return deleted the space')
        self.assertTrue(app.find('list item', 'Asker ready'), 'Return closed its tab')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
