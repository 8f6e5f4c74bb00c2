"""A page's link opens through the browser's own items (Peek at Link, Open Link in New Tab, Open
Link in Split View) and the page's own new window only where the page could go itself: a link
to another site opens each way, and the peek says where it is; a link to a local file, a data:
page, a script or an extension's page is offered by no item and opens no window."""

import tempfile
import time
import urllib.parse
from pathlib import Path

from vimek_e2e import Atspi, OneDesktop, PageServer, e2e_main, until

# The link fills the top of the page; the button under it opens the link in a new window.
LINKS = '''<title>Links NAME</title><body style="margin:0">
<a id="link" href="HREF" style="display:block;width:100vw;height:60vh">the link</a>
<button style="display:block;width:100vw;height:30vh" onclick="window.open(document.getElementById('link').href)">Open window</button>
</body>'''
OTHER = '<title>Other site</title><p>Arrived.'
LINK_ITEMS = ('Peek at Link', 'Open Link in Split View', 'Open Link in New Tab')
# The engine's own "Open Link" is a click on the link: it stays where the engine would follow
# the link (a script of the page's own), and goes where it would show nothing.
FOLLOWED = ('script', 'other-site')


class LinkReach(OneDesktop):
    def menu_names(self, app, page):
        app.focus_window()
        app.click(page, button=3)
        until('the page menu', lambda: app.find('menu item'))
        names = [item.get_name() for item in app.find_all('menu item')]
        app.press('Escape')
        until('the page menu to close', lambda: not app.find('menu item'))
        return names

    def test_link_items_and_new_windows_open_only_what_the_page_could(self):
        with tempfile.TemporaryDirectory() as folder, PageServer({}) as server, PageServer({'/other': OTHER}) as other:
            local = Path(folder) / 'secret.html'
            local.write_text('<title>Local secret</title><p>Private.')
            rows = {
                'file': (local.as_uri(), 'Local secret'),
                'data': ('data:text/html,' + urllib.parse.quote('<title>Sign in to your bank</title>'), 'Sign in to your bank'),
                'script': ("javascript:document.title='Script ran'", 'Script ran'),
                'extension': ('vimek-extension://abcdefghijklmnop/options.html', 'options.html'),
                'about': ('about:config', 'about:config'),
                'other-site': (other.url('/other'), 'Other site'),
            }
            app = None
            for name, (href, title) in rows.items():
                with self.subTest(name):
                    opens = name == 'other-site'
                    server.routes[f'/links-{name}'] = LINKS.replace('NAME', name).replace('HREF', href)
                    if app is None:
                        app = self.launch([server.url(f'/links-{name}')])
                        app.wait_for('list item', f'Links {name}')
                    else:
                        app.open_tab(server.url(f'/links-{name}'), f'Links {name}')
                    page = app.find_all('filler', 'WebKitWebView')[-1]
                    names = self.menu_names(app, page)
                    for item in LINK_ITEMS:
                        self.assertEqual(item in names, opens, f'{item} in {names}')
                    self.assertNotIn('Open Link in New Window', names)
                    self.assertEqual('Open Link' in names, name in FOLLOWED, names)
                    if opens:
                        # Peek: the header names the other site with its scheme and port.
                        app.click(page, button=3)
                        app.wait_for('menu item', 'Peek at Link')
                        app.choose_menu_item('Peek at Link')
                        app.wait_for('push button', 'Open as Tab')
                        app.wait_for('label', f'http://127.0.0.1:{other.port}')
                        app.press('Escape')
                        app.wait_gone('push button', 'Open as Tab')
                        app.click(page, button=3)
                        app.wait_for('menu item', 'Open Link in New Tab')
                        app.choose_menu_item('Open Link in New Tab')
                        app.wait_for('list item', title)
                    # New window: the page's own window.open on the user's click.
                    before = len(app.find_all('list item'))
                    extents = page.get_extents(Atspi.CoordType.WINDOW)
                    app.click(page, point=(extents.x + extents.width // 2, extents.y + extents.height * 3 // 4))
                    if opens:
                        until('the window to open as a tab', lambda: len(app.find_all('list item')) > before)
                        app.wait_for('list item', title)
                    else:
                        time.sleep(2)
                        self.assertEqual(len(app.find_all('list item')), before, 'the page opened a window')
                    if opens:
                        app.click(app.wait_for('list item', f'Links {name}'))
                        page = app.find_all('filler', 'WebKitWebView')[-1]
                        app.click(page, button=3)
                        app.wait_for('menu item', 'Open Link in Split View')
                        app.choose_menu_item('Open Link in Split View')
                        app.wait_for('separator', 'Split divider', seconds=10)
                        until('both pages shown', lambda: len(app.find_all('filler', 'WebKitWebView')) == 2)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
