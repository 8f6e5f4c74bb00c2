"""The small buttons of the rows of Settings say what they do: resting the real pointer on one
shows its tooltip in a surface of its own beside it, which goes when the pointer leaves, and
a screen reader reads the same words as the button's description. Checked at 640 px wide, on
a space's Delete button, a hidden element's Show it again button, a bookmark's Delete button
and its Move to folder menu button, and a saved password's Copy button, the password kept in
the desktop's real keyring."""

import json
import subprocess
import time
import unittest
import uuid

from vimek_e2e import Desktop, e2e_main, until

HOST = 'site0.example'
LOGIN_HOST = 'login.example.com'
SCREEN = (640, 800)

# The section, the button as a screen reader names it, and the words its tooltip says.
CASES = [
    ('Spaces', 'Delete Space 2', 'Delete this space'),
    ('Sites', f'Show .ad again on {HOST}', 'Show it again'),
    ('Bookmarks', 'Delete Kept page', 'Delete'),
    ('Bookmarks', 'Move to folder', 'Move to folder'),
    ('Passwords', f'Copy password for {LOGIN_HOST}', 'Copy password'),
]


def surfaces(app):
    """The program's X surfaces on screen: its window, and each popup or tooltip."""
    return app.desktop.shown_windows('--pid', str(app.pid))


def differing(before, after):
    """How many pixels of two equal-sized grabs differ clearly."""
    return sum(1 for row_a, row_b in zip(before, after) for a, b in zip(row_a, row_b)
               if max(abs(p - q) for p, q in zip(a, b)) > 40)


def open_section(app, name):
    """Shows a section of the settings: at 640 px they show one column at a time, so the list
    of sections comes back first where a page stands in its place."""
    shown = until('the settings to show', lambda: app.find('push button', 'All Settings') or app.find('push button', name))
    if shown.get_name() == 'All Settings':
        app.click(shown)
    app.click(app.wait_for('push button', name))


class SettingsRowTooltips(unittest.TestCase):
    def test_resting_on_a_rows_button_shows_its_tooltip_and_a_screen_reader_reads_it(self):
        with Desktop(size=SCREEN) as desk:
            desk.write_settings({'siteRules': {HOST: {'hide': ['.ad', '#banner']}}})
            desk.profile.mkdir(parents=True)
            (desk.profile / 'bookmarks.json').write_text(json.dumps([
                {'id': str(uuid.uuid4()).upper(), 'title': 'Kept page', 'url': 'https://kept.example/'}]))
            subprocess.run(['secret-tool', 'store', '--label=Vimek', 'xdg:schema', 'org.vimek.WebsitePassword',
                            'server', LOGIN_HOST, 'account', 'ann@example.com', 'protocol', 'https'],
                           input='Sw0rdfish-e2e', env=desk.env, text=True, check=True, timeout=30)
            app = desk.launch()
            app.wait_for('list item')
            app.press('ctrl+comma')
            # Delete is offered only while there are two spaces.
            open_section(app, 'Spaces')
            app.click(app.wait_for('push button', 'New Space'))
            for section, name, words in CASES:
                with self.subTest(section=section, button=name):
                    open_section(app, section)
                    button = app.wait_for('push button', name)
                    self.assertEqual(button.get_description(), words)
                    x, y = app.center(button)
                    # Below the button, where the tooltip stands, and wide enough for it
                    # whichever way it is pushed to stay on screen.
                    left = min(max(0, x - 150), SCREEN[0] - 300)
                    below = (left, y + 8, 300, 40)
                    away = (x - 200 if x > 320 else x + 200, y - 150)
                    desk.xdotool('mousemove', '--sync', str(away[0]), str(away[1]))
                    until('no tooltip left from before', lambda: len(surfaces(app)) == 1, 10)
                    time.sleep(0.5)
                    calm = desk.pixels(*below)
                    app.hover(button)
                    until('the tooltip to show', lambda: len(surfaces(app)) == 2, 10)
                    time.sleep(0.3)
                    self.assertGreater(differing(calm, desk.pixels(*below)), 300,
                                       'the tooltip is not drawn below the button')
                    desk.screenshot(f'settings_tooltip_{section.lower()}_{words.split()[0].lower()}')
                    desk.xdotool('mousemove', '--sync', str(away[0]), str(away[1]))
                    until('the tooltip to go', lambda: len(surfaces(app)) == 1, 10)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
