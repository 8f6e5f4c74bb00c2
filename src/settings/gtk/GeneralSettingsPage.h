#pragma once

#include "library/OtherBrowsers.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Gtk {
class Widget;
}

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// What the General page reaches of the application.
struct GeneralPageHooks {
    std::function<bool()> isDefaultBrowser;
    std::function<void()> makeDefaultBrowser;
    std::function<void(Browser&)> bringArcOver;
    std::function<void(Browser&, const ImportableBrowser&)> importBookmarks;
    // The welcome tour; empty while there is none, and its row is left out.
    std::function<void()> showWelcomeTour;
    // Whether the settings have the page of a section (the import row that points to
    // Bookmarks waits for that page).
    std::function<bool(const std::string&)> hasSettingsPage;
    std::filesystem::path importRoot;
};

Gtk::Widget* makeGeneralSettingsPage(Browser& browser, const GeneralPageHooks& hooks);

} // namespace vimek::gtk
