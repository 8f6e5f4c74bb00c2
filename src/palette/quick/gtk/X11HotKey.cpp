/*
 * Grabs Shift+Alt+Space on the X root window and turns presses into callbacks: first the server
 * time, then the press itself. bind() drops any earlier grab, asks the server for a new one and,
 * only once that is granted, connects onXEvent to the display's "xevent" signal. unbind() undoes
 * both and also runs from the destructor. Without an X11 default display, bind() reports
 * Unsupported.
 */
#include "palette/quick/gtk/X11HotKey.h"

#include <gdk/x11/gdkx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vimek::gtk {

namespace {

constexpr unsigned modifiers = ShiftMask | Mod1Mask;
// Caps Lock and Num Lock change the state a press reports, so each of their states is
// grabbed too.
constexpr unsigned lockStates[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

GdkDisplay* x11Display()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display) ? display : nullptr;
}

} // namespace

bool X11HotKey::available()
{
    return x11Display() != nullptr;
}

X11HotKey::X11HotKey(std::function<void(std::uint32_t)> pressedAt)
    : m_pressedAt(std::move(pressedAt))
{
}

X11HotKey::~X11HotKey()
{
    unbind();
}

void X11HotKey::bind(std::function<void()> pressed, std::function<void(HotKeyResult)> done)
{
    unbind();
    GdkDisplay* display = x11Display();
    if (!display)
        return done(HotKeyResult::Unsupported);
    Display* x = gdk_x11_display_get_xdisplay(display);
    ::Window root = DefaultRootWindow(x);
    // Grabs name a key code, not a symbol, so the code is kept for the later ungrab and for the
    // comparison in onXEvent.
    m_keycode = XKeysymToKeycode(x, XK_space);
    gdk_x11_display_error_trap_push(display);
    for (unsigned lock : lockStates)
        XGrabKey(x, static_cast<int>(m_keycode), modifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
    // The grabs are only queued requests; this round trip makes the server answer them, so a
    // refusal is caught by the trap.
    XSync(x, False);
    // BadAccess: another client grabbed the keys first.
    if (gdk_x11_display_error_trap_pop(display) != 0) {
        // Some of the four lock variants may have been granted although another was refused, so
        // all are released and a failed bind leaves no partial grab.
        gdk_x11_display_error_trap_push(display);
        for (unsigned lock : lockStates)
            XUngrabKey(x, static_cast<int>(m_keycode), modifiers | lock, root);
        gdk_x11_display_error_trap_pop_ignored(display);
        return done(HotKeyResult::Taken);
    }
    m_grabbed = true;
    m_pressed = std::move(pressed);
    m_handler = g_signal_connect(display, "xevent", G_CALLBACK(onXEvent), this);
    done(HotKeyResult::Bound);
}

void X11HotKey::unbind()
{
    GdkDisplay* display = x11Display();
    // Handler and grab are tested separately and cleared afterwards, so a second call does
    // nothing.
    if (m_handler && display)
        g_signal_handler_disconnect(display, m_handler);
    m_handler = 0;
    if (m_grabbed && display) {
        Display* x = gdk_x11_display_get_xdisplay(display);
        gdk_x11_display_error_trap_push(display);
        for (unsigned lock : lockStates)
            XUngrabKey(x, static_cast<int>(m_keycode), modifiers | lock, DefaultRootWindow(x));
        gdk_x11_display_error_trap_pop_ignored(display);
    }
    m_grabbed = false;
    m_pressed = nullptr;
}

int X11HotKey::onXEvent(GdkDisplay*, void* event, void* self)
{
    auto* hotKey = static_cast<X11HotKey*>(self);
    auto* e = static_cast<XEvent*>(event);
    // Extra lock bits are let through: with Caps Lock on the state is 1 + 2 + 8 = 11, and 11 & 9
    // is still 9.
    if (e->type != KeyPress || e->xkey.keycode != hotKey->m_keycode || (e->xkey.state & modifiers) != modifiers)
        return FALSE;
    if (hotKey->m_pressedAt)
        hotKey->m_pressedAt(static_cast<std::uint32_t>(e->xkey.time));
    // The press is handed on later so the toggle never runs inside the toolkit's event
    // dispatch for the root window.
    if (hotKey->m_pressed)
        hotKey->m_pressed();
    return TRUE;
}

} // namespace vimek::gtk
