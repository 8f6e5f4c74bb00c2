/*
 * Builds the list that pairs a settings section's id with a factory for its page. No widget is
 * made while the table is filled: a factory runs later, with the window that asked, and the helper
 * functions gather that page's hooks at that moment. Several factories hold a copy of the services
 * struct, so its function members must be set before the table is made, and the objects behind its
 * pointers must outlive the table. Some sections are entered only when the service they need is
 * present.
 */
#include "app/gtk/SettingsPageTable.h"

#include "agent/server/AgentServer.h"
#include "ai/AISessions.h"
#include "ai/panel/gtk/AISettingsPage.h"
#include "app/AppResources.h"
#include "app/AppVersion.h"
#include "app/InstalledFiles.h"
#include "app/OtherBrowserImport.h"
#include "app/ShortcutMenus.h"
#include "app/gtk/AppIconTheme.h"
#include "app/gtk/SiteToolWiring.h"
#include "app/gtk/UploadChooser.h"
#include "downloads/Downloads.h"
#include "downloads/extensions/gtk/ExtensionSettingsView.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"
#include "model/DefaultBrowser.h"
#include "settings/gtk/AboutSettingsView.h"
#include "settings/gtk/BookmarkSettingsView.h"
#include "settings/gtk/DeveloperSettingsView.h"
#include "settings/gtk/DownloadSettingsView.h"
#include "settings/gtk/GeneralSettingsPage.h"
#include "settings/gtk/IntegrationsPage.h"
#include "settings/gtk/LookSettingsPage.h"
#include "settings/gtk/PasswordSettingsView.h"
#include "settings/gtk/PrivacySettingsPage.h"
#include "settings/gtk/SearchSettingsView.h"
#include "settings/gtk/ShortcutListView.h"
#include "settings/gtk/SitesSettingsPage.h"
#include "settings/gtk/SpacesSettingsPage.h"
#include "settings/gtk/TabSettingsPage.h"
#include "tab/gtk/WebKitDataStores.h"

#include <gio/gio.h>
#include <gtkmm/label.h>
#include <webkit/webkit.h>

namespace vimek::gtk {

namespace {

// Runs when the General page is made, not when the table is. The hooks are copies or lambdas that
// take the window as an argument, so none of them refers back to `services`.
GeneralPageHooks generalHooks(const SettingsPageServices& services)
{
    GeneralPageHooks hooks;
    hooks.isDefaultBrowser = isDefaultBrowser;
    hooks.makeDefaultBrowser = services.makeDefaultBrowser;
    hooks.bringArcOver = [](Browser& b) { bringArcOver(b, importRoot()); };
    hooks.importBookmarks = [](Browser& b, const ImportableBrowser& other) {
        importOtherBrowserBookmarks(b, other, Bookmarks::shared(), importRoot());
    };
    hooks.hasSettingsPage = services.hasPage;
    hooks.showWelcomeTour = services.showWelcomeTour;
    hooks.importRoot = importRoot();
    hooks.chooseSyncFolder = [](Browser& b, std::function<void(std::optional<std::filesystem::path>)> done) {
        // `done` is called whether or not a folder came back: a missing one is passed on as an
        // empty optional, a string as a path.
        chooseFolder(b.window(), "Choose a Folder to Sync Through", [done](std::optional<std::string> folder) {
            done(folder ? std::optional<std::filesystem::path>(*folder) : std::nullopt);
        });
    };
    return hooks;
}

// The count is a function rather than a number, so the section can ask again whenever the signal
// beside it fires. All three members refer to `tools`, which must outlive the page that holds the
// summary.
StoreSummary routingSummary(SiteToolWiring& tools)
{
    return {[&tools] { return tools.routing().rules().size(); }, &tools.routing().changed(),
        [&tools] { tools.openRoutingPanel(); }};
}

StoreSummary boostSummary(SiteToolWiring& tools, Browser& window)
{
    // The opener may be clicked after its window has gone, so it holds the window weakly and then
    // does nothing.
    std::weak_ptr<Browser> weak = window.weak_from_this();
    return {[&tools] { return tools.boosts().all().size(); }, &tools.boosts().changed(), [&tools, weak] {
                if (auto b = weak.lock())
                    tools.openBoostPanel(*b);
            }};
}

// What the system's TLS gives the engine's connections, said plainly: the library and its
// classical key exchange (none of the TLS libraries the desktop ships here negotiates a
// post-quantum hybrid by default).
std::pair<std::string, std::string> keyExchangeText()
{
    GTlsBackend* backend = g_tls_backend_get_default();
    // The library is recognised by the GObject type name of the GIO backend: "GTlsBackendGnutls"
    // contains "Gnutls" and gives "GnuTLS". The match is case-sensitive, and an unknown name or a
    // null backend falls through to the general wording.
    std::string type = backend ? G_OBJECT_TYPE_NAME(backend) : "";
    std::string library = type.find("Gnutls") != std::string::npos ? "GnuTLS"
        : type.find("Openssl") != std::string::npos                ? "OpenSSL"
                                                                   : "the system's TLS library";
    return {"Pages are encrypted by " + library + ", which uses classical key exchange here.", "Not yet"};
}

PrivacyPageHooks privacyHooks(const SettingsPageServices& services)
{
    // Counted on the first call and kept for the life of the program, so opening the Privacy page
    // again does not parse the rule file again.
    static const std::size_t ruleCount = adblockRuleCount(shippedAdblockRules());
    PrivacyPageHooks hooks;
    auto reload = services.reloadContentBlockers;
    hooks.reloadContentBlockers = reload;
    // Without the site tools `applyMode` stays empty. The lambda holds the pointer and its own
    // copy of `reload`, since this function's locals are gone by the time a mode is chosen.
    if (auto* tools = services.siteTools)
        hooks.applyMode = [tools, reload](const std::string& id) {
            // `reload` is wrapped because it may be unset, and calling an empty std::function
            // throws.
            tools->applyPrivacyMode(id, [reload] {
                if (reload)
                    reload();
            });
        };
    hooks.ruleCount = ruleCount;
    // The pair comes back as hint first, short state second; swapping the two in the tie would put
    // the long sentence where the state belongs.
    std::tie(hooks.keyExchangeHint, hooks.keyExchange) = keyExchangeText();
    hooks.history = &History::shared();
    hooks.dataStores = &WebKitDataStores::shared();
    hooks.prompts = services.prompts;
    return hooks;
}

} // namespace

SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services)
{
    // One line per section. A section whose page is not built yet has no line, and the list
    // leaves it out.
    SettingsPageTable pages;
    // `settings` must not be null here. Lambdas that capture this reference by reference are bound
    // to the Settings object itself, not to the local name, so they stay valid after the function
    // returns.
    Settings& settings = *services.settings;
    // general
    pages.push_back({"general", [services](Browser& b) { return makeGeneralSettingsPage(b, generalHooks(services)); }});
    // look
    pages.push_back({"look", [](Browser& b) { return makeLookSettingsPage(b, [&b] { applyAppIcon(b.settings()); }); }});
    // tabs
    pages.push_back({"tabs", makeTabSettingsPage});
    // spaces
    pages.push_back({"spaces", [services](Browser& b) {
        // The Spaces page exists either way; without the site tools it is simply given no routing
        // section.
        return makeSpacesSettingsPage(b, services.siteTools ? makeRoutingSettingsSection(routingSummary(*services.siteTools)) : nullptr);
    }});
    // glance
    pages.push_back({"glance", makeGlanceSettingsPage});
    pages.push_back({"search", [&settings](Browser&) -> Gtk::Widget* { return Gtk::make_managed<SearchSettingsView>(settings); }});
    // privacy
    pages.push_back({"privacy", [services](Browser& b) { return makePrivacySettingsPage(b, privacyHooks(services)); }});
    // sites
    if (services.siteTools)
        pages.push_back({"sites", [tools = services.siteTools](Browser& b) { return makeSitesSettingsPage(b, boostSummary(*tools, b)); }});
    // Both the store and the owner check are required for an entry. The clipboard is not tested
    // and is passed on as it is.
    if (services.passwords && services.ownerCheck)
        pages.push_back({"passwords", [services](Browser& b) -> Gtk::Widget* {
            return Gtk::make_managed<PasswordSettingsView>(
                b, PasswordPageServices {services.settings, services.passwords, services.ownerCheck, services.clipboard});
        }});
    // bookmarks
    pages.push_back({"bookmarks", [](Browser& b) -> Gtk::Widget* { return Gtk::make_managed<BookmarkSettingsView>(b, Bookmarks::shared()); }});
    pages.push_back({"downloads", [&settings](Browser&) -> Gtk::Widget* {
        return Gtk::make_managed<DownloadSettingsView>(settings, Downloads::shared());
    }});
    if (services.extensions)
        pages.push_back({"extensions", [services](Browser&) -> Gtk::Widget* {
            return Gtk::make_managed<ExtensionSettingsView>(*services.extensions, services.frontWindow);
        }});
    // ai
    if (services.assistant)
        pages.push_back({"ai", [assistant = services.assistant](Browser& window) -> Gtk::Widget* {
            // A page the form links to (a provider's key page) opens in a new tab there.
            return Gtk::make_managed<AISettingsPage>(window, assistant->of(window).services(),
                [weak = window.weak_from_this()](const std::string& url) {
                    // The window may close while the callback is still held, so it is looked up
                    // again for each link.
                    if (auto w = weak.lock())
                        w->openURL(url, NewTab::Yes);
                });
        }});
    if (services.settings)
        pages.push_back({"features", [settings = services.settings, hooks = services.integrations](Browser&) {
            return static_cast<Gtk::Widget*>(Gtk::make_managed<IntegrationsPage>(*settings, hooks));
        }});
    // The return type is spelled out because the two returns have different pointer types, which a
    // lambda cannot deduce.
    pages.push_back({"developer", [services](Browser&) -> Gtk::Widget* {
        // Asked each time the page is made, so a server that starts after the table was built is
        // found the next time the page is made.
        if (AgentServer* server = AgentServer::shared())
            return Gtk::make_managed<DeveloperSettingsView>(*services.settings, *server, services.clipboard);
        return Gtk::make_managed<Gtk::Label>("The agent server isn't running in this window's program.");
    }});
    pages.push_back({"shortcuts", [&settings](Browser&) -> Gtk::Widget* {
        return Gtk::make_managed<ShortcutListView>(false, shortcutMenus, settings);
    }});
    // This tests that a getter was supplied, not that the checker exists. The getter is called
    // inside the factory because the checker is made after the table.
    if (services.updates)
        pages.push_back({"about", [services](Browser&) -> Gtk::Widget* {
            // These calls report the WebKit library loaded at run time, which can be newer than
            // the headers the program was built with.
            AboutPageFacts facts {appVersion(), installedFiles(), webkit_get_major_version(), webkit_get_minor_version(),
                webkit_get_micro_version()};
            return Gtk::make_managed<AboutSettingsView>(*services.settings, *services.updates(), std::move(facts));
        }});
    return pages;
}

} // namespace vimek::gtk
