"""A Chrome extension installed from a folder through the Extensions settings page, after
its permission prompt: its content script marks a page on 127.0.0.1 but neither an
unmatched localhost page nor a private window's; its options page keeps storage.local over
a reload and lists no private tab."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

MANIFEST = {
    'manifest_version': 3, 'name': 'Page Marker', 'version': '1.4',
    'permissions': ['storage', 'tabs'],
    'options_page': 'options.html',
    'action': {'default_popup': 'popup.html'},
    'content_scripts': [{'matches': ['http://127.0.0.1/*'], 'js': ['mark.js']}],
    'web_accessible_resources': [{'resources': ['shared.txt'], 'matches': ['<all_urls>']}],
}
# Marks the page, and tells the page (through the DOM it shares) the extension's id.
MARK = "document.title = 'Marked ' + document.title; document.body.dataset.extension = chrome.runtime.id;"
OPTIONS = '<!doctype html><title>Options</title><script src="options.js"></script>'
# Counts its own loads in storage.local and lists the titles of the tabs it can see.
OPTIONS_JS = """
chrome.storage.local.get('runs').then(async (got) => {
  const runs = (got.runs || 0) + 1;
  await chrome.storage.local.set({runs});
  const tabs = await chrome.tabs.query({});
  document.title = 'Run ' + runs + ': ' + tabs.map(t => t.title).filter(t => t !== 'Options').sort().join(', ');
  // The second load shows the toolbar popup, as an extension's own page may.
  if (runs === 2)
    await chrome.action.openPopup();
}).catch(e => { document.title = 'Failed ' + e; });
"""
PLAIN = '<title>Plain</title><body><p>A page.</p></body>'
SECRET = '<title>Secret</title><body><p>A private page.</p></body>'
# A page that reaches for the extension's files: only the web-accessible one is handed over.
PROBE = '''<title>Probe</title><body><script>
const wait = setInterval(async () => {
  const id = document.body.dataset.extension;
  if (!id) return;
  clearInterval(wait);
  const get = (path) => fetch('vimek-extension://' + id + '/' + path).then(r => r.ok ? r.text() : 'refused', () => 'refused');
  document.title = 'Probe ' + (await get('shared.txt')) + ' ' + (await get('options.js').then(t => t.length > 20 ? 'leaked' : t));
}, 100);
</script></body>'''


def open_extensions_page(app):
    """Vimek › Extensions from the window's main menu."""
    buttons = [b for b in app.find_all('push button') if b.get_name() != 'More'
               and ('MenuButton' in b.get_name() or 'menu' in b.get_name().lower())]
    app.click(buttons[0])
    # The menu opens with no item chosen; the first Down chooses the first.
    app.wait_menu()
    app.press('Down')
    until('the menu to open', lambda: (f := app.focused()) and f.get_name() == 'Vimek')
    app.press('Return')
    app.choose_menu_item('Extensions')
    return app.wait_for('label', 'Chrome extensions')


class Extensions(unittest.TestCase):
    def test_an_extension_installed_from_a_folder_runs_where_it_was_allowed(self):
        with PageServer({'/': PLAIN, '/secret': SECRET, '/probe': PROBE}) as server, Desktop() as desk:
            package = desk.scratch / 'page-marker'
            package.mkdir()
            (package / 'manifest.json').write_text(json.dumps(MANIFEST))
            (package / 'mark.js').write_text(MARK)
            (package / 'options.html').write_text(OPTIONS)
            (package / 'options.js').write_text(OPTIONS_JS)
            (package / 'shared.txt').write_text('shared')
            (package / 'popup.html').write_text('<title>Popup</title><body><button>Mark</button></body>')
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Plain')

            # Settings › Extensions, "Choose…", the folder typed into the file chooser.
            open_extensions_page(app)
            app.wait_for('label', 'No extensions yet.')
            app.click(app.wait_for('push button', 'Choose…'))
            chooser = until('the folder chooser', lambda: app.window('Choose an Extension Folder'))
            app.press('ctrl+l')
            app.type(str(package) + '/')
            time.sleep(0.5)
            app.click(app.wait_for('push button', 'Open', within=chooser, contains=True))
            prompt = app.wait_for('label', 'Add “Page Marker”?')
            self.assertTrue(prompt)
            app.wait_for('label', 'It will be able to:', contains=True)
            app.click(app.wait_for('push button', 'Add Extension'))
            app.wait_for('label', 'Page Marker')
            app.wait_for('label', '1.4')

            # Pages loaded from now on get the content script where its pattern matches.
            app.open_tab(server.url('/'), 'Marked Plain')
            app.open_tab(f'http://localhost:{server.port}/', 'Plain')
            # A web page gets the web-accessible file, and nothing else of the package.
            app.open_tab(server.url('/probe'), 'Probe shared refused')

            # A private window's page is never touched.
            app.press('ctrl+shift+n')
            until('a private window', lambda: len(app.windows()) >= 2)
            time.sleep(1.0)
            app.press('ctrl+t')
            app.type(server.url('/secret'))
            app.press('Return')
            app.wait_for('list item', 'Secret')
            time.sleep(1.0)
            self.assertIsNone(app.find('list item', 'Marked Secret'))

            # The options page, from the Extensions page, in the ordinary window.
            app.focus_window(app.windows()[0])
            open_extensions_page(app)
            app.click(app.wait_for('push button', 'Options'))
            first = app.wait_for('list item', 'Run 1: ', contains=True)
            self.assertNotIn('Secret', first.get_name())
            self.assertIn('Marked Plain', first.get_name())
            # The private window goes (its last tab closed); reloaded, the options page
            # finds what it stored.
            app.click(app.wait_for('list item', 'Secret'))
            app.press('ctrl+w')
            until('the private window to close', lambda: len(app.windows()) == 1)
            app.click(first)
            app.press('ctrl+r')
            app.wait_for('list item', 'Run 2: ', contains=True)
            # Its popup shows over the window, and Escape puts it away.
            app.wait_for('filler', 'Page Marker')
            app.press('Escape')
            app.wait_gone('filler', 'Page Marker')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
