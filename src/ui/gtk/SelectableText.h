#pragma once

#include <gtkmm/label.h>

namespace vimek::gtk {

// Makes a label's text selectable with the pointer and copyable, as a message or a value
// a person may want to copy. GTK selects all of a selectable label when the keyboard
// reaches it, so that a dialog or a card would open with its text shown selected; here
// focus arrives with nothing selected, and only what the person selects is.
// It is no Tab stop: the pointer that selects gives it the focus for copying.
void makeSelectable(Gtk::Label& label);

// Keeps a selectable label out of the Tab order while the pointer can still select in it
// and Ctrl+C copy the selection.
void keepOffTabChain(Gtk::Label& label);

} // namespace vimek::gtk
