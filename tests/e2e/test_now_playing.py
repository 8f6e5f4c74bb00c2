"""A page that plays sound in a background tab shows the column's now-playing card: its Pause
and Play reach the page, Hide This Card stops nothing, the card never shows for the tab on
screen, and Sleep Background Tabs leaves the sound playing while a muted video sleeps. The same
holds in a session restored at launch beside a muted video that plays from the start. The sound
goes to a null sink of a private PulseAudio server, since without an audio device the engine
never starts playing."""

import io
import math
import os
import struct
import subprocess
import time
import unittest
import wave

from vimek_e2e import Desktop, PageServer, e2e_main, until


def tone(seconds=4, rate=8000):
    """A WAV of a quiet sine tone."""
    out = io.BytesIO()
    with wave.open(out, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b''.join(struct.pack('<h', int(3000 * math.sin(2 * math.pi * 440 * i / rate)))
                               for i in range(seconds * rate)))
    return (200, {'Content-Type': 'audio/wav'}, out.getvalue())


def player(name, rewind=False):
    """A page that plays the tone once clicked and names its state in its title. With `rewind`
    its pause is a stop: it goes back to the start, as sound paused before the engine's clock
    had moved stands at 0."""
    return (f"<title>{name}</title><audio id=a src='/tone.wav' loop></audio><script>"
            "const a = document.getElementById('a');"
            f"a.onplay = () => document.title = '{name} on';"
            f"a.onpause = () => {{ {'a.currentTime = 0; ' if rewind else ''}document.title = '{name} off'; }};"
            "document.onclick = () => a.play();</script><body style='height:100vh'>")


PAGES = {
    '/radio': player('Radio'),
    '/player': player('Player', rewind=True),
    '/tone.wav': tone(),
    '/work': '<title>Work</title><p>work',
    # The engine here floats no video: the page brings the call of its own, which tells which
    # video it was asked to float. Both videos are paused, so the larger is chosen.
    '/films': ("<title>Films</title><audio id=a src='/tone.wav' loop></audio>"
               "<video id=small src='/tone.wav' width=80 height=60></video>"
               "<video id=big src='/tone.wav' width=320 height=240></video><script>"
               "HTMLVideoElement.prototype.requestPictureInPicture = function () {"
               " document.title = 'Floated ' + this.id; return Promise.resolve(); };"
               "const a = document.getElementById('a');"
               "a.onplay = () => document.title = 'Films on';"
               "document.onclick = () => a.play();</script><body style='height:100vh'>"),
    # Muted, the engine lets it play at once; it makes no sound, so it is not "playing".
    '/muted': ("<title>Muted</title><video id=v src='/tone.wav' muted autoplay loop></video><script>"
               "document.getElementById('v').onplay = () => document.title = 'Muted on';</script>"),
}

# Long enough for two turns of the media timer (2.5 s each) on a loaded machine.
TWO_TICKS = 8


class NowPlaying(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGES).__enter__()
        cls.desk = Desktop().__enter__()
        env = dict(cls.desk.env)
        cls.sound = subprocess.Popen(
            ['pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit', '--use-pid-file=no',
             '--load=module-null-sink sink_name=null', '--load=module-native-protocol-unix'],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        until('the sound server', lambda: subprocess.run(['pactl', 'info'], env=env, capture_output=True)
              .returncode == 0, 20)

    @classmethod
    def tearDownClass(cls):
        cls.sound.terminate()
        cls.sound.wait(10)
        cls.desk.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def launch(self, profile, args=()):
        """The program on a profile of its own, so that each test starts from nothing."""
        app = self.desk.launch(list(args), extra_env={'VIMEK_PROFILE': profile})
        self.addCleanup(app.kill)
        return app

    def row(self, app, title):
        return app.find('list item', title, within=app.wait_for('list', 'Tabs'))

    def playing(self, app, title):
        """Whether the window counts the tab as playing sound: its row says so."""
        row = self.row(app, title)
        return row is not None and row.get_description().startswith('Playing')

    def asleep(self, app, title):
        row = self.row(app, title)
        return row is not None and row.get_description().startswith('Asleep')

    def stays_away(self, app, what, probe):
        """Fails when `probe` comes true within two turns of the media timer."""
        deadline = time.monotonic() + TWO_TICKS
        while time.monotonic() < deadline:
            self.assertFalse(probe(), what)
            time.sleep(0.2)

    def start_playing(self, app, name):
        """Clicks the player page, the current tab, until it plays: the engine lets a page start
        sound only after the user did something there."""
        tabs = app.wait_for('list', 'Tabs')
        window = app.window()
        wx, wy = app.origin(window)
        size = window.get_extents(0)
        tabs_x, _ = app.origin(tabs)
        page = ((tabs_x + tabs.get_extents(0).width + wx + size.width) // 2, wy + size.height // 2)

        def click_page_until_playing():
            if app.find('list item', f'{name} on'):
                return True
            app.desktop.xdotool('mousemove', '--sync', str(page[0]), str(page[1]))
            app.desktop.xdotool('click', '1')
            return False
        until('the page to start playing', click_page_until_playing, 60, interval=1)

    def pause_and_play_from_the_card(self, app, name):
        card = app.wait_for(name=f'Now playing: {name} on', seconds=45)
        app.click(app.wait_for('push button', 'Pause', within=card))
        app.wait_for('list item', f'{name} off', seconds=30)
        app.wait_for('push button', 'Play', within=card, seconds=30)
        # Paused, the card stays for the tab, still offering Play.
        self.stays_away(app, 'the paused card to go', lambda: not app.find('push button', 'Play', within=card))
        app.click(app.find('push button', 'Play', within=card))
        app.wait_for('list item', f'{name} on', seconds=30)
        return card

    def test_the_card_pauses_resumes_and_hides_without_stopping_the_page(self):
        server = self.server
        app = self.launch('card', [server.url('/work'), server.url('/radio')])
        app.wait_for('list item', 'Radio')
        self.start_playing(app, 'Radio')
        # Playing on screen, the tab has no card.
        until('the radio to count as playing', lambda: self.playing(app, 'Radio on'), 45)
        self.assertIsNone(app.find(name='Now playing: Radio on'))
        app.click(app.wait_for('list item', 'Work'))
        until('the work tab to be current', lambda: app.selected_names() == ['Work'])

        self.pause_and_play_from_the_card(app, 'Radio')
        card = app.wait_for(name='Now playing: Radio on', seconds=30)
        app.wait_for('push button', 'Pause', within=card, seconds=30)

        # Hide This Card takes the card away for as long as the sound plays on.
        app.click(card, button=3)
        app.wait_menu()
        app.focus_menu_item('Hide This Card', steps=6)
        self.assertIsNone(app.find('menu item', 'Float the Video'), 'this engine floats no video')
        app.press('Return')
        app.wait_gone(name='Now playing: Radio on', seconds=5)
        self.stays_away(app, 'the hidden card to come back', lambda: app.find(name='Now playing: Radio on'))
        self.assertIsNotNone(app.find('list item', 'Radio on'), 'hiding the card paused nothing')

        # Sleep Background Tabs puts a muted video to sleep and leaves the sound playing.
        app.open_tab(server.url('/muted'), 'Muted on')
        app.click(app.wait_for('list item', 'Work'))
        until('the work tab to be current again', lambda: app.selected_names() == ['Work'])
        app.press('ctrl+k')
        app.type('Sleep Background Tabs')
        app.wait_for('list item', 'Sleep Background Tabs', within=app.wait_for('list', 'Results'))
        app.press('Return')
        app.wait_for('label', 'Put 1 tab to sleep')
        until('the muted video to sleep', lambda: self.asleep(app, 'Muted on'))
        self.assertFalse(self.asleep(app, 'Radio on'))
        self.assertIsNotNone(app.find('list item', 'Radio on'))
        self.assertEqual(app.quit(), 0, app.output())

    def test_float_the_video_goes_to_the_tab_and_floats_its_largest_video(self):
        server = self.server
        app = self.launch('float', [server.url('/work'), server.url('/films')])
        app.wait_for('list item', 'Films')
        self.start_playing(app, 'Films')
        app.click(app.wait_for('list item', 'Work'))
        until('the work tab to be current', lambda: app.selected_names() == ['Work'])
        card = app.wait_for(name='Now playing: Films on', seconds=45)
        app.click(card, button=3)
        app.wait_menu()
        app.wait_for('menu item', 'Float the Video')
        app.focus_menu_item('Float the Video', steps=6)
        app.press('Return')
        until('the films tab to float its larger video', lambda: app.selected_names() == ['Floated big'])
        self.assertEqual(app.quit(), 0, app.output())

    def test_in_a_session_restored_beside_a_muted_video_the_card_resumes_the_sound(self):
        server = self.server
        first = self.launch('restored', [server.url('/work'), server.url('/player'), server.url('/muted')])
        first.wait_for('list item', 'Muted on')
        self.assertEqual(first.quit(), 0, first.output())

        # Started again, the window comes back on the muted video, which loads and plays at once.
        fetched = self.server.paths().count('/muted')
        app = self.launch('restored')
        until('the muted page to load again', lambda: self.server.paths().count('/muted') > fetched, 60)
        until('the muted video to be current', lambda: app.selected_names() == ['Muted on'], 60)
        app.click(app.wait_for('list item', 'Player'))
        until('the player tab to be current', lambda: app.selected_names() == ['Player'])
        self.start_playing(app, 'Player')
        until('the player to count as playing', lambda: self.playing(app, 'Player on'), 45)
        # Back on the muted video: the card names the tab that makes the sound. Its Pause
        # leaves the player at 0; the card stays paused, and its Play resumes the player.
        app.click(app.wait_for('list item', 'Muted', contains=True))
        until('the muted tab to be current', lambda: app.selected_names() == ['Muted on'], 60)
        self.assertFalse(self.playing(app, 'Muted on'))
        self.pause_and_play_from_the_card(app, 'Player')
        self.assertFalse(self.playing(app, 'Muted on'))
        # The pointer is still on the card, which closes cleanly with the window.
        self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
