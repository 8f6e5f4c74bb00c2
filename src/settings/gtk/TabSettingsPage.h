#pragma once

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The Tabs page and the Glance page of the settings, for the window that shows them.
Gtk::Widget* makeTabSettingsPage(Browser& browser);
Gtk::Widget* makeGlanceSettingsPage(Browser& browser);

} // namespace vimek::gtk
