#include "app/gtk/SettingsPageTable.h"

#include "app/OtherBrowserImport.h"
#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "model/DefaultBrowser.h"
#include "settings/gtk/GeneralSettingsPage.h"
#include "settings/gtk/LookSettingsPage.h"
#include "settings/gtk/SitesSettingsPage.h"
#include "settings/gtk/SpacesSettingsPage.h"
#include "app/gtk/SiteToolWiring.h"
#include "settings/gtk/TabSettingsPage.h"

namespace vimek::gtk {

namespace {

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
    hooks.importRoot = importRoot();
    return hooks;
}

StoreSummary routingSummary(SiteToolWiring& tools)
{
    return {[&tools] { return tools.routing().rules().size(); }, &tools.routing().changed(),
        [&tools] { tools.openRoutingPanel(); }};
}

StoreSummary boostSummary(SiteToolWiring& tools, Browser& window)
{
    std::weak_ptr<Browser> weak = window.weak_from_this();
    return {[&tools] { return tools.boosts().all().size(); }, &tools.boosts().changed(), [&tools, weak] {
                if (auto b = weak.lock())
                    tools.openBoostPanel(*b);
            }};
}

} // namespace

SettingsPageTable makeSettingsPageTable(const SettingsPageServices& services)
{
    // One line per section. A section whose page is not built yet has no line, and the list
    // leaves it out.
    SettingsPageTable pages;
    // general
    pages.push_back({"general", [services](Browser& b) { return makeGeneralSettingsPage(b, generalHooks(services)); }});
    // look
    pages.push_back({"look", makeLookSettingsPage});
    // tabs
    pages.push_back({"tabs", makeTabSettingsPage});
    // spaces
    pages.push_back({"spaces", [services](Browser& b) {
        return makeSpacesSettingsPage(b, services.siteTools ? makeRoutingSettingsSection(routingSummary(*services.siteTools)) : nullptr);
    }});
    // glance
    pages.push_back({"glance", makeGlanceSettingsPage});
    // search
    // privacy
    // sites
    if (services.siteTools)
        pages.push_back({"sites", [tools = services.siteTools](Browser& b) { return makeSitesSettingsPage(b, boostSummary(*tools, b)); }});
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
