"""The assistant's entry points the user reaches by pointer and keys: "Agent Runs…" in the
panel's More menu and the AI settings' "Run log" row open the run log, and the "Writing help
in text fields" switch turns writing help off in the profile's settings."""

import json
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until


class AIEntryPoints(unittest.TestCase):
    def test_run_log_from_the_panel_and_settings_and_the_writing_help_switch(self):
        with PageServer({'/': '<title>Start</title><p>Text</p>'}) as server, Desktop() as desk:
            desk.write_settings({'aiEnabled': True, 'aiConfig': {
                'provider': 'custom', 'format': 'openai', 'baseURL': server.url('/v1'),
                'model': 'fake-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Start')
            app.click(app.wait_for('filler', 'WebKitWebView'))

            app.press('ctrl+j')
            app.click(app.wait_for('push button', 'More'))
            app.choose_menu_item('Agent Runs\u2026')
            until('the Agent Runs window', lambda: app.window('Agent Runs'))
            app.click(app.wait_for('push button', 'Close', within=app.window('Agent Runs')))
            until('the Agent Runs window to close', lambda: not app.window('Agent Runs'))

            app.focus_window()
            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            app.type('writing help')
            app.click(app.wait_for('push button', 'AI'))
            switch = app.wait_for(name='Writing help in text fields', role='check box')
            app.click(switch)
            settings = desk.config / 'settings.json'
            until('writing help off in the settings file',
                  lambda: json.loads(settings.read_text()).get('aiWritingHelp') is False, 10)

            app.press('ctrl+a')
            app.press('BackSpace')
            app.click(app.wait_for('push button', 'Show Agent Runs\u2026'))
            until('the Agent Runs window from settings', lambda: app.window('Agent Runs'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
