#pragma once

#include <gtkmm/widget.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

// The window that holds `widget`, or null while it is in none.
inline Gtk::Window* windowOf(Gtk::Widget& widget) { return dynamic_cast<Gtk::Window*>(widget.get_root()); }

} // namespace vimek::gtk
