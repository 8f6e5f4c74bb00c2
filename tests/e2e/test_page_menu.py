"""The page's context menu, opened with a right-click on a link and walked with the arrow keys:
its items come in their order (peek and split first, the engine's items with "new tab" for
"new window", hiding an element last), and each chosen item does its own thing."""

import json
import struct
import zlib

from vimek_e2e import OneDesktop, PageServer, e2e_main, until

LINKS = ('<title>Links</title><body style="margin:0">'
         '<a href="/target" style="display:block;width:100vw;height:100vh">the whole page</a></body>')
TARGET = '<title>Target</title><p>Arrived.</p>'
HINT = 'Click anything on the page to hide it. Esc cancels.'
PICTURE = '<title>Picture</title><body style="margin:0"><img src="/dot.png" style="width:100vw;height:100vh"></body>'


def png(width, height):
    """A grey picture of the given size."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\0' + b'\x80\x80\x80' * width for _ in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def chat_stream(handler):
    """An OpenAI-compatible provider that answers every question with one short line."""
    events = 'data: ' + json.dumps({'choices': [{'delta': {'content': 'A page of one link.'}}]}) + '\n\n'
    events += 'data: ' + json.dumps({'choices': [{'delta': {}, 'finish_reason': 'stop'}]}) + '\n\n'
    events += 'data: [DONE]\n\n'
    return (200, {'Content-Type': 'text/event-stream'}, events)


class PageMenu(OneDesktop):
    def open_menu(self, app, page, first='Peek at Link'):
        app.focus_window()
        app.click(page, button=3)
        app.wait_for('menu item', first)

    def menu_order(self, app):
        """The names of the open menu's items, in the order the Down key reaches them."""
        names = []
        for step in range(30):
            if step:
                app.press('Down')
            focused = app.focused()
            item = focused is not None and focused.get_role_name().endswith('menu item')
            name = focused.get_name() if item else ''
            if names and name == names[0]:
                break
            if name:
                names.append(name)
        return names

    def test_each_item_in_its_place_runs_its_own_action(self):
        with PageServer({'/': LINKS, '/target': TARGET}) as server:
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Links')
            page = app.wait_for('filler', 'WebKitWebView')

            self.open_menu(app, page)
            order = self.menu_order(app)
            app.press('Escape')
            self.assertEqual(order[:2], ['Peek at Link', 'Open Link in Split View'], order)
            self.assertIn('Open Link in New Tab', order)
            self.assertLess(order.index('Open Link in Split View'), order.index('Open Link in New Tab'))
            self.assertEqual(order[-1], 'Hide Something on This Page', order)
            self.assertNotIn('Open Link in New Window', order)

            self.open_menu(app, page)
            app.choose_menu_item('Open Link in New Tab')
            app.wait_for('list item', 'Target')
            self.assertIsNone(app.find('label', HINT))

            app.click(app.wait_for('list item', 'Links'))
            page = app.wait_for('filler', 'WebKitWebView')
            self.open_menu(app, page)
            app.choose_menu_item('Peek at Link')
            app.wait_for('push button', 'Open as Tab')
            self.assertIsNone(app.find('label', HINT))
            app.press('Escape')
            app.wait_gone('push button', 'Open as Tab')

            self.open_menu(app, page)
            app.choose_menu_item('Open Link in Split View')
            app.wait_for('separator', 'Split divider', seconds=10)
            self.assertIsNone(app.find('label', HINT), 'the split item started the element picker')

            page = app.find_all('filler', 'WebKitWebView')[0]
            self.open_menu(app, page)
            app.choose_menu_item('Hide Something on This Page')
            app.wait_for('label', HINT)
            app.press('Escape')
            app.wait_gone('label', HINT)
            self.assertEqual(app.quit(), 0, app.output())

    def test_an_image_opens_in_a_new_tab(self):
        routes = {'/': PICTURE, '/dot.png': (200, {'Content-Type': 'image/png'}, png(8, 8))}
        with PageServer(routes) as server:
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Picture')
            page = app.wait_for('filler', 'WebKitWebView')
            self.open_menu(app, page, first='Open Image in New Tab')
            order = self.menu_order(app)
            app.press('Escape')
            self.assertNotIn('Peek at Link', order)
            self.assertNotIn('Open Image in New Window', order)
            self.assertEqual(order[-1], 'Hide Something on This Page', order)

            self.open_menu(app, page, first='Open Image in New Tab')
            app.choose_menu_item('Open Image in New Tab')
            app.wait_for('list item', 'dot.png', contains=True)
            app.wait_for('list item', 'Picture')
            self.assertEqual(app.quit(), 0, app.output())

    def test_the_assistant_item_leads_and_asks_about_the_page(self):
        routes = {'/': LINKS, '/target': TARGET, '/v1/chat/completions': chat_stream}
        with PageServer(routes) as server:
            desk = self.desk
            desk.write_settings({'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'),
                'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = self.launch([server.url('/')])
            app.wait_for('list item', 'Links')
            page = app.wait_for('filler', 'WebKitWebView')

            self.open_menu(app, page, first='Ask Vimek About This Page')
            order = self.menu_order(app)
            app.press('Escape')
            self.assertEqual(order[:3], ['Ask Vimek About This Page', 'Peek at Link', 'Open Link in Split View'], order)
            self.assertEqual(order[-1], 'Hide Something on This Page', order)

            self.open_menu(app, page, first='Ask Vimek About This Page')
            app.choose_menu_item('Ask Vimek About This Page')
            until('the question to reach the provider', lambda: '/v1/chat/completions' in server.paths())
            app.wait_for('label', 'A page of one link.')
            self.assertIsNone(app.find('label', HINT))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
