#include "app/gtk/SettingsPageTable.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "settings/gtk/BookmarkSettingsView.h"

namespace vimek::gtk {

SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services)
{
    // One line per section. A section whose page is not built yet has no line, and the list
    // leaves it out.
    (void)services;
    SettingsPageTable pages;
    // general
    // look
    // tabs
    // spaces
    // glance
    // search
    // privacy
    // sites
    // passwords
    pages.push_back({"bookmarks", [](Browser& b) -> Gtk::Widget* { return Gtk::make_managed<BookmarkSettingsView>(b, Bookmarks::shared()); }});
    // downloads
    // extensions
    // ai
    // features
    // developer
    // shortcuts
    // about
    return pages;
}

} // namespace vimek::gtk
