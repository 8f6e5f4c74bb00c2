#include "app/gtk/SettingsPageTable.h"

#include "downloads/extensions/gtk/ExtensionSettingsView.h"
#include "model/Browser.h"

namespace vimek::gtk {

SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services)
{
    // One line per section. A section whose page is not built yet has no line, and the list
    // leaves it out.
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
    // bookmarks
    // downloads
    if (services.extensions)
        pages.push_back({"extensions", [services](Browser&) -> Gtk::Widget* {
            return Gtk::make_managed<ExtensionSettingsView>(*services.extensions, services.frontWindow);
        }});
    // ai
    // features
    // developer
    // shortcuts
    // about
    return pages;
}

} // namespace vimek::gtk
