"""The settings in the window the user's way: Ctrl+comma shows them in place of the page,
"Find a setting" narrows the list, a switch writes the profile's settings at once, and Esc
gives the window and the keyboard back to the page."""

import json
import unittest

import vimek_e2e
from vimek_e2e import Desktop, PageServer, e2e_main, until


class SettingsPage(unittest.TestCase):
    def test_find_a_setting_flip_it_and_go_back_to_the_page(self):
        with PageServer({'/': '<title>Reading</title><p>Some text</p>'}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Reading')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            until('the search field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find a setting')
            app.type('SLEEP')
            sections = lambda: [b.get_name() for b in app.find_all('push button') if b.get_name() in ('Tabs', 'Glance')]
            until('the list to show Tabs alone', lambda: sections() == ['Tabs'])
            app.click(app.wait_for('push button', 'Tabs'))
            saver = app.wait_for('check box', 'Memory Saver')
            app.click(saver)
            settings = desk.config / 'settings.json'
            until('Memory Saver off in the settings file',
                  lambda: settings.exists() and json.loads(settings.read_text()).get('memorySaver') is False, 10)
            # A press on the row's title flips its switch too, as in GNOME's settings.
            app.click(app.wait_for('label', 'Memory Saver'))
            until('Memory Saver on again from its title',
                  lambda: json.loads(settings.read_text()).get('memorySaver') is True, 10)
            until('the switch to show it', lambda: app.find('check box', 'Memory Saver').get_state_set()
                  .contains(vimek_e2e.Atspi.StateType.CHECKED), 5)
            # The search stays while a row is chosen: the list is still narrowed.
            self.assertEqual(sections(), ['Tabs'])
            desk.screenshot('settings-tabs')

            app.press('Escape')
            app.wait_gone('text', 'Find a setting')
            until('the page to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'WebKitWebView')
            # Return in the "JavaScript off for" field adds the site, as its Add button does.
            app.press('ctrl+comma')
            until('the search field to have the keyboard', lambda: (f := app.focused()) and f.get_name() == 'Find a setting')
            app.press('ctrl+a')
            app.type('javascript')
            app.click(app.wait_for('push button', 'Developer & AI agents'))
            site = app.wait_for('text', 'Site without JavaScript')
            app.click(site)
            until('the site field to have the keyboard',
                  lambda: (f := app.focused()) is not None and f.get_name() == 'Site without JavaScript')
            app.type('quiet.example')
            app.press('Return')
            until('the site stored as one without JavaScript',
                  lambda: 'quiet.example' in json.loads(settings.read_text()).get('jsBlockedSites', []), 10)
            until('the field emptied for the next one', lambda: app.text_in(app.focused()) == '', 5)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
