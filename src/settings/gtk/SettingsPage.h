#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// One page of the settings: the section id it shows and what builds its view (a managed
// widget) for the window that shows the settings. Sections without a page are not listed.
struct SettingsPage {
    std::string id;
    std::function<Gtk::Widget*(Browser&)> make;
};

using SettingsPageTable = std::vector<SettingsPage>;

} // namespace vimek::gtk
