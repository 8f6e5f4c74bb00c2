#include "app/gtk/SettingsPageTable.h"

#include "ai/AISessions.h"
#include "ai/panel/gtk/AISettingsPage.h"
#include "model/Browser.h"
#include "settings/gtk/IntegrationsPage.h"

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
    // extensions
    if (services.assistant)
        pages.push_back({"ai", [assistant = services.assistant](Browser& window) -> Gtk::Widget* {
            // A page the form links to (a provider's key page) opens in a new tab there.
            return Gtk::make_managed<AISettingsPage>(window, assistant->of(window).services(),
                [weak = window.weak_from_this()](const std::string& url) {
                    if (auto w = weak.lock())
                        w->openURL(url, NewTab::Yes);
                });
        }});
    if (services.settings)
        pages.push_back({"features", [settings = services.settings, hooks = services.integrations](Browser&) {
            return static_cast<Gtk::Widget*>(Gtk::make_managed<IntegrationsPage>(*settings, hooks));
        }});
    // developer
    // shortcuts
    // about
    return pages;
}

} // namespace vimek::gtk
