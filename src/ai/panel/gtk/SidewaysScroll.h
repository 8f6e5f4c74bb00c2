#pragma once

#include <gtkmm/scrolledwindow.h>

namespace vimek::gtk {

// Makes a scroll view that only scrolls sideways (a wide table, a long code line, a row of
// chips inside an answer) take only sideways scrolling: Shift with the wheel, a tilted
// wheel or a sideways swipe. A plain turn of the wheel over it goes on to the conversation
// around it, as a browser scrolls the page over a wide table. GTK's own scroll view keeps
// every turn of the wheel that reaches it, even one it cannot use.
void scrollOnlySideways(Gtk::ScrolledWindow& scroll);

} // namespace vimek::gtk
