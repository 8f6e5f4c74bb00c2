"""The compatibility bar's "Open in …" hands the page to the desktop's other browser and
puts the bar away."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGES = {'/app': '<title>Shop</title><p>Sorry, your browser is not supported.'}


class CompatOpenIn(unittest.TestCase):
    def test_open_in_hands_the_page_to_the_desktops_other_browser(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            # The desktop's other browser: an entry whose program notes the address it was
            # given. It is named as the system's Chromium entry, which it stands in for.
            opened = desk.scratch / 'opened.txt'
            program = desk.scratch / 'test-chromium'
            program.write_text(f'#!/bin/sh\nprintf %s "$1" > {opened}\n')
            program.chmod(0o755)
            applications = desk.scratch / 'data' / 'applications'
            applications.mkdir(parents=True, exist_ok=True)
            (applications / 'chromium.desktop').write_text(
                '[Desktop Entry]\nType=Application\nName=Test Chromium\n'
                f'Exec={program} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n')
            # The desktop lists an entry for a link type only when told it takes that type.
            (desk.scratch / 'config' / 'mimeapps.list').write_text(
                '[Added Associations]\nx-scheme-handler/https=chromium.desktop;\n'
                'x-scheme-handler/http=chromium.desktop;\n')
            app = desk.launch([server.url('/app')])
            app.wait_for('label', "127.0.0.1 says it doesn't support this browser")
            app.click(app.wait_for('push button', 'Open in Test Chromium'))
            app.wait_gone('label', "127.0.0.1 says it doesn't support this browser")
            self.assertEqual(until('the other browser to start', lambda: opened.exists() and opened.read_text()),
                             server.url('/app'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
