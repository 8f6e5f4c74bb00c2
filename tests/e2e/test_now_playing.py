"""A page that plays sound in a background tab shows the column's now-playing card: its Pause
and Play reach the page, Hide This Card stops nothing, the card never shows for the tab on
screen, and Sleep Background Tabs leaves the sound playing while a muted video sleeps. The sound goes to a null sink of a private PulseAudio server, since without an
audio device the engine never starts playing."""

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


PAGES = {
    '/radio': ("<title>Radio</title><audio id=a src='/tone.wav' loop></audio><script>"
               "const a = document.getElementById('a');"
               "a.onplay = () => document.title = 'Radio on';"
               "a.onpause = () => document.title = 'Radio off';"
               "document.onclick = () => a.play();</script><body style='height:100vh'>"),
    '/tone.wav': tone(),
    '/work': '<title>Work</title><p>work',
    # Muted, the engine lets it play at once; it makes no sound, so it is not "playing".
    '/muted': ("<title>Muted</title><video id=v src='/tone.wav' muted autoplay loop></video><script>"
               "document.getElementById('v').onplay = () => document.title = 'Muted on';</script>"),
}


class NowPlaying(unittest.TestCase):
    def start_sound_server(self, desk):
        env = dict(desk.env)
        server = subprocess.Popen(
            ['pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit', '--use-pid-file=no',
             '--load=module-null-sink sink_name=null', '--load=module-native-protocol-unix'],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.addCleanup(lambda: (server.terminate(), server.wait(10)))
        until('the sound server', lambda: subprocess.run(['pactl', 'info'], env=env, capture_output=True)
              .returncode == 0, 20)

    def test_the_card_pauses_resumes_and_hides_without_stopping_the_page(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            self.start_sound_server(desk)
            app = desk.launch([server.url('/work'), server.url('/radio')])
            app.wait_for('list item', 'Radio')
            # The engine lets a page start sound only after the user did something there.
            tabs = app.wait_for('list', 'Tabs')
            window = app.window()
            wx, wy = app.origin(window)
            size = window.get_extents(0)
            tabs_x, _ = app.origin(tabs)
            page = ((tabs_x + tabs.get_extents(0).width + wx + size.width) // 2, wy + size.height // 2)

            def click_page_until_playing():
                if app.find('list item', 'Radio on'):
                    return True
                app.desktop.xdotool('mousemove', '--sync', str(page[0]), str(page[1]))
                app.desktop.xdotool('click', '1')
                return False
            until('the page to start playing', click_page_until_playing, 20, interval=1)
            # Playing on screen, the tab has no card.
            time.sleep(3)
            self.assertIsNone(app.find(name='Now playing: Radio on'))
            app.click(app.wait_for('list item', 'Work'))
            until('the work tab to be current', lambda: app.selected_names() == ['Work'])

            card = app.wait_for(name='Now playing: Radio on', seconds=45)
            app.click(app.wait_for('push button', 'Pause', within=card))
            app.wait_for('list item', 'Radio off', seconds=30)
            app.wait_for('push button', 'Play', within=card, seconds=30)
            app.click(app.find('push button', 'Play', within=card))
            app.wait_for('list item', 'Radio on', seconds=30)
            card = app.wait_for(name='Now playing: Radio on', seconds=30)
            app.wait_for('push button', 'Pause', within=card, seconds=30)

            # Hide This Card takes the card away for as long as the sound plays on.
            app.click(card, button=3)
            until('the card menu', lambda: (f := app.focused()) and f.get_role_name() == 'menu item')
            for _ in range(6):
                if app.focused().get_name() == 'Hide This Card':
                    break
                app.press('Down')
            self.assertEqual(app.focused().get_name(), 'Hide This Card')
            app.press('Return')
            app.wait_gone(name='Now playing: Radio on', seconds=5)
            time.sleep(3)
            self.assertIsNone(app.find(name='Now playing: Radio on'))
            self.assertIsNotNone(app.find('list item', 'Radio on'))

            # Sleep Background Tabs puts a muted video to sleep and leaves the sound playing.
            app.open_tab(server.url('/muted'), 'Muted on')
            app.click(app.wait_for('list item', 'Work'))
            until('the work tab to be current again', lambda: app.selected_names() == ['Work'])
            app.press('ctrl+k')
            app.type('Sleep Background Tabs')
            app.wait_for('list item', 'Sleep Background Tabs', within=app.wait_for('list', 'Results'))
            app.press('Return')
            app.wait_for('label', 'Put 1 tab to sleep')
            time.sleep(3)
            self.assertIsNotNone(app.find('list item', 'Radio on'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
