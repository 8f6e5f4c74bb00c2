#include "app/gtk/SettingsPageTable.h"

#include "model/Browser.h"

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
    // bookmarks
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
