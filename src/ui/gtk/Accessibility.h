#pragma once

#include <gtkmm/widget.h>

#include <string>

namespace vimek {

// The accessible name of a widget (what screen readers say for it). A button whose face is
// an icon, or whose text sits in a child label, has none of its own on GTK 4.8 and would be
// read as its class name.
void setAccessibleLabel(Gtk::Widget& widget, const std::string& text);
// The name setAccessibleLabel gave, or empty.
std::string accessibleLabel(Gtk::Widget& widget);

// Extra words a screen reader says after the name, such as a tab's state.
void setAccessibleDescription(Gtk::Widget& widget, const std::string& text);

// Leaves a widget that only decorates (an icon beside a named control, a picture that
// repeats the text next to it) out of the accessibility tree, so screen readers do not
// stop on an unnamed image.
void hideFromAccessibility(Gtk::Widget& widget);

// Names a control that GTK builds from an inner button (a menu button, a colour button):
// the inner button is what a screen reader meets, and without a name of its own it reads
// as its class ("GtkButton").
void setControlLabel(Gtk::Widget& control, const std::string& text);

// GTK 4.8 names any node that has no name of its own after its class, and a screen reader
// says "gtkmm__GtkOverlay", "GtkScrollbar" or "GtkPopoverMenu" for it. From the call on,
// every widget the program realizes without a name of its own gets the one a screen reader
// should say instead: none for layout and scroll bars (their role says what they are), the
// name of its button for a menu or a popover, and pictures left unnamed step out of the
// tree as decoration. A name given with setAccessibleLabel is kept. Run once at start-up.
void nameNodesTheToolkitNamesByClass();

} // namespace vimek
