"""The writing bar's suggestion counts characters as a person does: an emoji with a skin tone,
a flag and a letter with a combining accent are one character each."""

import json
import unittest

from vimek_e2e import OneDesktop, e2e_main, until

# 17 characters: 19 code points, for the skin tone and the combining accent.
ORIGINAL = 'Thumbs \U0001F44D\U0001F3FD up, cafe\u0301'
# 10 characters: 12 code points, for the skin tone and the flag's two letters.
SHORT = 'Thumbs \U0001F44D\U0001F3FD \U0001F1EB\U0001F1F7'

PAGE = '<title>Compose</title><textarea id="t" cols="60" rows="4" autofocus>' + ORIGINAL + '</textarea>'


def provider(handler):
    return (200, {'Content-Type': 'application/json'}, json.dumps(
        {'choices': [{'message': {'role': 'assistant', 'content': SHORT}, 'finish_reason': 'stop'}]}))


class WritingCount(OneDesktop):
    pages = {'/compose': PAGE, '/v1/chat/completions': provider}

    def test_an_emoji_with_a_skin_tone_is_one_character(self):
        app = self.launch([self.server.url('/compose')], settings={'aiEnabled': True, 'aiConfig': {
            'provider': 'custom', 'format': 'openai', 'baseURL': self.server.url('/v1'), 'model': 'main-model',
            'fastModel': 'fast-model', 'auth': 'none', 'header': '', 'extraHeaders': '', 'maxTokens': 1024}})
        app.wait_for('list item', 'Compose')
        app.focus_window()
        # The field has the keyboard from the start; selecting all of it shows the bar.
        shorter = until('the bar', lambda: app.press('ctrl+a') or app.wait_for('push button', 'Shorter', seconds=3))
        app.click(shorter)
        app.wait_for('push button', 'Replace', seconds=30)
        app.wait_for('label', '17 \u2192 10 characters')
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
