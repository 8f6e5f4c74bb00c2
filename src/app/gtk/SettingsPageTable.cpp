#include "app/gtk/SettingsPageTable.h"

#include "agent/server/AgentServer.h"
#include "app/AppVersion.h"
#include "app/InstalledFiles.h"
#include "app/ShortcutMenus.h"
#include "downloads/Downloads.h"
#include "model/Browser.h"
#include "settings/gtk/AboutSettingsView.h"
#include "settings/gtk/DeveloperSettingsView.h"
#include "settings/gtk/DownloadSettingsView.h"
#include "settings/gtk/PasswordSettingsView.h"
#include "settings/gtk/SearchSettingsView.h"
#include "settings/gtk/ShortcutListView.h"

#include <gtkmm/label.h>
#include <webkit/webkit.h>

namespace vimek::gtk {

SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services)
{
    // One line per section. A section whose page is not built yet has no line, and the list
    // leaves it out.
    SettingsPageTable pages;
    Settings& settings = *services.settings;
    // general
    // look
    // tabs
    // spaces
    // glance
    pages.push_back({"search", [&settings](Browser&) -> Gtk::Widget* { return Gtk::make_managed<SearchSettingsView>(settings); }});
    // privacy
    // sites
    if (services.passwords && services.ownerCheck)
        pages.push_back({"passwords", [services](Browser& b) -> Gtk::Widget* {
            return Gtk::make_managed<PasswordSettingsView>(
                b, PasswordPageServices {services.settings, services.passwords, services.ownerCheck, services.clipboard});
        }});
    // bookmarks
    pages.push_back({"downloads", [&settings](Browser&) -> Gtk::Widget* {
        return Gtk::make_managed<DownloadSettingsView>(settings, Downloads::shared());
    }});
    // extensions
    // ai
    // features
    pages.push_back({"developer", [services](Browser&) -> Gtk::Widget* {
        if (AgentServer* server = AgentServer::shared())
            return Gtk::make_managed<DeveloperSettingsView>(*services.settings, *server, services.clipboard);
        return Gtk::make_managed<Gtk::Label>("The agent server isn't running in this window's program.");
    }});
    pages.push_back({"shortcuts", [&settings](Browser&) -> Gtk::Widget* {
        return Gtk::make_managed<ShortcutListView>(false, shortcutMenus, settings);
    }});
    if (services.updates)
        pages.push_back({"about", [services](Browser&) -> Gtk::Widget* {
            AboutPageFacts facts {appVersion(), installedFiles(), webkit_get_major_version(), webkit_get_minor_version(),
                webkit_get_micro_version()};
            return Gtk::make_managed<AboutSettingsView>(*services.settings, *services.updates(), std::move(facts));
        }});
    return pages;
}

} // namespace vimek::gtk
