#pragma once

#include <gtkmm/label.h>

namespace vimek::gtk {

// Makes a label's text selectable with the pointer and copyable, as a message or a value
// a person may want to copy. GTK selects all of a selectable label when the keyboard
// reaches it, so that a dialog or a card would open with its text shown selected; here
// focus arrives with nothing selected, and only what the person selects is.
void makeSelectable(Gtk::Label& label);

} // namespace vimek::gtk
