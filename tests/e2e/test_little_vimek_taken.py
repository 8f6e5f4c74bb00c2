"""Little Vimek's shortcut, when another program holds Shift+Alt+Space first, is said in the
window."""

import ctypes
import unittest

from vimek_e2e import Desktop, e2e_main


def grab_shift_alt_space(display_name):
    """Another X client takes Shift+Alt+Space on the root window first, and keeps it while
    the returned connection stays open."""
    x = ctypes.CDLL('libX11.so.6')
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int,
                           ctypes.c_int, ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError(f'cannot open {display_name}')
    shift, alt = 1 << 0, 1 << 3
    space = x.XKeysymToKeycode(display, 0x20)
    x.XGrabKey(display, space, shift | alt, x.XDefaultRootWindow(display), 0, 1, 1)
    x.XSync(display, 0)
    return x, display


class TakenShortcut(unittest.TestCase):
    def test_a_shortcut_taken_by_another_program_is_said(self):
        with Desktop() as desk:
            x, held = grab_shift_alt_space(desk.display)
            try:
                app = desk.launch()
                app.wait_for('label', 'Shift+Alt+Space is taken by another app, so Little Vimek has no shortcut.',
                             contains=True, seconds=30)
                self.assertEqual(app.quit(), 0, app.output())
            finally:
                x.XCloseDisplay.argtypes = [ctypes.c_void_p]
                x.XCloseDisplay(held)


if __name__ == '__main__':
    e2e_main()
