"""A row's buttons act on their own tab: closing a background tab with the pointer leaves the
selected tab selected."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, dump, e2e_main, has_state, until

PAGES = {
    '/one': '<title>First page</title><p>one',
    '/two': '<title>Second page</title><p>two',
    '/three': '<title>Third page</title><p>three',
}


def active_tab_url(desk):
    session = json.loads((desk.profile / 'session.json').read_text())
    space = session['spaces'][0]
    return {tab['id']: tab['url'] for tab in session['tabs']}.get(space.get('activeTab')), session


def surfaces(app):
    """The program's X surfaces on screen: its windows, and each popup, tooltip or menu."""
    return app.desktop.shown_windows('--pid', str(app.pid))


class RowButtons(unittest.TestCase):
    def test_closing_a_background_row_with_the_pointer_keeps_the_selected_tab(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/one'), server.url('/two'), server.url('/three')])
            app.wait_for('list item', 'Third page')
            until('the last opened tab to be the selected one',
                  lambda: app.selected_names() == ['Third page'])
            # A click on a row selects its tab.
            first = app.find('list item', 'First page')
            app.click(first)
            until('the clicked row to be selected', lambda: app.selected_names() == ['First page'])

            # The close button of a background row shows while the pointer is over the row. Had
            # the press selected the row first, closing it would hand the selection to its
            # neighbour instead of leaving it on the first tab.
            third = app.wait_for('list item', 'Third page')
            app.hover(third)
            close = app.wait_for('push button', 'Close tab', within=third)
            # The current row keeps its close button while the pointer is elsewhere.
            self.assertIsNotNone(app.find('push button', 'Close tab', within=first))
            app.click(close)
            app.wait_gone('list item', 'Third page')
            self.assertEqual(app.selected_names(), ['First page'], dump(app.window()))

            # A double-click on a row starts the rename in place.
            app.click(first, count=2)
            app.wait_for('text', within=first)
            app.press('Escape')
            app.wait_gone('text', within=first)

            # A tab left behind shows its preview card while the pointer rests on its row; a
            # right-click puts the card away, so the menu stands alone.
            second = app.wait_for('list item', 'Second page')
            app.click(second)
            until('the second row to be selected', lambda: app.selected_names() == ['Second page'])
            app.click(first)
            until('the first row to be selected again', lambda: app.selected_names() == ['First page'])
            app.hover(second)
            app.wait_for('label', '127.0.0.1', within=second, contains=True, seconds=10)
            until('the row\'s tooltip beside the card', lambda: len(surfaces(app)) == 3, 10)
            app.click(second, button=3)
            app.wait_menu()
            # Of the program's surfaces only the window and the menu are left: no tooltip
            # and no card beside or over the menu.
            until('the tooltip and the card to go', lambda: len(surfaces(app)) == 2, 5)
            app.wait_gone('label', '127.0.0.1', within=second, contains=True, seconds=5)
            app.press('Escape')
            self.assertEqual(app.quit(), 0, app.output())

            active, session = active_tab_url(desk)
            self.assertEqual(active, server.url('/one'))
            self.assertEqual([tab['url'] for tab in session['tabs']], [server.url('/one'), server.url('/two')])


if __name__ == '__main__':
    e2e_main()
