#pragma once

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The Spaces page: the window's spaces, one line each, and New Space; `below`, when given,
// follows on the same page (the routing rules).
Gtk::Widget* makeSpacesSettingsPage(Browser& browser, Gtk::Widget* below = nullptr);

} // namespace vimek::gtk
