#pragma once

#include <functional>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The Look page: the app icon, the window's material and the look of the window. The app
// icon section shows only with `applyAppIcon`, which gives the desktop the stored choice.
Gtk::Widget* makeLookSettingsPage(Browser& browser, const std::function<void()>& applyAppIcon = {});

} // namespace vimek::gtk
