#pragma once

namespace Gtk {
class Window;
}

namespace vimek::gtk {

// Gives a browser window the keys that act only when nothing under the focus uses them
// (F5, Escape, F6 and Ctrl+F5 reach the page and the palette first) and the mouse's back
// and forward buttons, wherever the pointer is over the window. Both fire the
// application's actions, so they do what the menu's items do.
void installWindowKeys(Gtk::Window& window);

} // namespace vimek::gtk
