#pragma once

#include <gtkmm/widget.h>

namespace vimek::gtk {

// Lets the window's keyboard focus go when it lies inside `widget`, whose children are about
// to be removed. GTK 4.8 can keep pointing at a focus widget removed from under it, and then
// warns (a CRITICAL) when it next lays out a selectable text.
void releaseFocusWithin(Gtk::Widget& widget);

} // namespace vimek::gtk
