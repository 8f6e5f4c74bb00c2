#pragma once

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The Look page: the window's material and the look of the window.
Gtk::Widget* makeLookSettingsPage(Browser& browser);

} // namespace vimek::gtk
