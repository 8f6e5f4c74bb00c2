#pragma once

#include <gdkmm/enums.h>

#include <gtk/gtk.h>

namespace vimek::gtk {

// Which way a pressed key moves the keyboard between controls: 1 for Tab, -1 for Shift+Tab,
// 0 for any other key. Tab with Ctrl or Alt is 0 too: those are the window's shortcuts.
int tabStep(guint key, Gdk::ModifierType state);

// Whether the keyboard's control is one the user can see. A web view keeps an unseen text
// view of its own inside it (for its key bindings) that GTK walks onto when the page hands
// the keyboard on past its last link: keys typed there reach nothing.
bool seenControl(GtkWidget* focus);

} // namespace vimek::gtk
