"""Copy Link (Ctrl+Shift+C) puts the current page's address on the desktop's clipboard."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class CopyLink(unittest.TestCase):
    def test_ctrl_shift_c_copies_the_address(self):
        with PageServer({'/page': '<title>Linked</title><p>text'}) as server, Desktop() as desk:
            app = desk.launch([server.url('/page')])
            app.wait_for('list item', 'Linked')
            app.focus_window()
            app.press('ctrl+shift+c')
            until('the address on the clipboard', lambda: desk.clipboard_text() == server.url('/page'), 15, 0.3)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
