#pragma once

#include <gtkmm/window.h>

namespace vimek::gtk {

// Escape and Ctrl+W close a window of the browser's own that is not a browser window (the
// About window, a floating panel, a mini window), as they close GNOME's dialogs and
// utility windows. A control that uses Escape itself (a search field clearing, a page
// that keeps it) has it first.
void closeWithKeys(Gtk::Window& window);

} // namespace vimek::gtk
