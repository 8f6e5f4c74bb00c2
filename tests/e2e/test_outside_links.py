"""Links the browser hands to other programs: a mailto: link on a desktop without a mail
program says so instead of doing nothing."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

PAGES = {'/contact': '<title>Contact</title><body style="margin:0"><a href="mailto:ada@example.com" '
                     'style="display:block;width:100vw;height:100vh">Write to Ada</a></body>'}


class OutsideLinks(unittest.TestCase):
    def test_a_mailto_link_without_a_mail_program_says_so(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/contact')])
            app.wait_for('list item', 'Contact')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('label', 'No application on this computer opens mailto: links.')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
