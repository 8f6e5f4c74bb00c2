"""A link the user clicks reaches its server without the tracking parameters it carried."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# The link covers the whole page, so a click anywhere on the page is a click on it.
PAGES = {
    '/links': '<title>Links</title><style>a{position:fixed;inset:0;display:block}</style>'
              '<a href="/dest?utm_source=mail&amp;id=7&amp;fbclid=x">the offer</a>',
    '/dest': '<title>Destination</title><p>here',
}


class TrackingLinks(unittest.TestCase):
    def test_a_clicked_link_loses_its_tracking_parameters_before_the_request_leaves(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            app = desk.launch([server.url('/links')])
            app.wait_for('list item', 'Links')
            page = app.wait_for('filler', 'WebKitWebView')
            app.click(page)
            app.wait_for('list item', 'Destination')
            asked = [path for path in server.paths() if path.startswith('/dest')]
            self.assertEqual(asked, ['/dest?id=7'], 'the parameters never reached the server')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
