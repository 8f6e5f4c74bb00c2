/*
 * Owns the routing rules, boosts and privacy report that all windows share, and hands out lambdas
 * that lead into them. Page events come in through the window services that `connect` fills, the
 * site panel reads through `siteTools`, and the floating panels and palette reach the same stores
 * through global registrations. Nearly every hook captures `this`, so the object must outlive the
 * windows using them; the destructor withdraws just the global ones.
 */
#include "app/gtk/SiteToolWiring.h"

#include "ai/panel/gtk/AISettingsPane.h"

#include "app/AppResources.h"
#include "model/Browser.h"
#include "platform/TimeSource.h"
#include "sitetools/privacy/PrivacyModes.h"
#include "sitetools/privacy/gtk/PrivacyReportView.h"
#include "platform/HostNames.h"
#include "sitetools/boosts/gtk/BoostEditor.h"
#include "sitetools/routing/gtk/RoutingPanel.h"
#include "palette/PaletteTargets.h"
#include "ui/PanelTable.h"
#include "ui/gtk/FloatingPanels.h"
#include "tab/Tab.h"
#include "window/gtk/SitePermissionsView.h"

namespace vimek::gtk {

SiteToolWiring::SiteToolWiring(Settings& settings, std::function<Browser*()> frontBrowser)
    : m_settings(settings)
    , m_frontBrowser(std::move(frontBrowser))
    , m_routing(settings)
    , m_boosts(settings)
    , m_privacy(settings, mainLoopTime(), [this]() -> const TrackerHosts& { return trackerHosts(); })
{
    // The registry gets factories, not widgets, so each panel is built from the state at the
    // moment it is made; the routing panel thus starts from the current front window.
    registerPanelContent("privacy", [this] { return Gtk::make_managed<PrivacyReportView>(m_privacy); });
    registerPanelContent("atc", [this] { return routingPanelContent(m_routing, routingChoices()); });
    PaletteTargets& palette = appPaletteTargets();
    palette.showSitePermissions = [this](Browser&, const std::string& host) { openPermissionsPanel(host); };
    palette.routeHostToSpace = [this](const std::string& host, const Uuid& space) { return m_routing.addRuleForHost(host, space); };
}

SiteToolWiring::~SiteToolWiring()
{
    // The factories and palette hooks hold `this`, and the registries outlive it, so they are
    // emptied before the members go.
    registerPanelContent("privacy", {});
    registerPanelContent("atc", {});
    appPaletteTargets().showSitePermissions = {};
    appPaletteTargets().routeHostToSpace = {};
}

void SiteToolWiring::openPermissionsPanel(const std::string& host)
{
    // One panel for every site: opening it for another site shows that site's choices.
    auto entry = panelEntry("perms", host);
    // An empty host has no site to set choices for, so no panel is shown.
    if (!entry || host.empty())
        return;
    auto* padded = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
    padded->set_margin(18);
    padded->append(*Gtk::make_managed<SitePermissionsView>(m_settings, host));
    showFloatingPanel(entry->key, entry->title, entry->width, entry->height, padded);
}

const TrackerHosts& SiteToolWiring::trackerHosts()
{
    // Read once, on the first page that reports; the same file the blocking list is built
    // from names the trackers.
    if (!m_trackers) {
        auto rules = shippedAdblockRules();
        // An unreadable rule file is stored as an empty set. The optional then counts as filled,
        // so the read is not tried again, and pages are reported with no known trackers.
        m_trackers = rules ? TrackerHosts::fromRuleFile(*rules) : TrackerHosts();
    }
    return *m_trackers;
}

void SiteToolWiring::openPrivacyReport() { openPrivacyReportPanel(); }

SiteTools SiteToolWiring::siteTools()
{
    SiteTools tools;
    tools.pageTrackers = [this](const Uuid& tab) { return m_privacy.pageCount(tab); };
    tools.weekTrackers = [this](const std::string& site) { return m_privacy.weekCountForSite(site); };
    tools.watchReport = [this](std::function<void()> changed) { return m_privacy.changed().connect(std::move(changed)); };
    // Three answers: no value when the site has no boost, false when it has one that is switched
    // off, true when it is on.
    tools.boost = [this](const std::string& site) -> std::optional<bool> {
        auto boost = m_boosts.boostForHost(site);
        if (!boost)
            return std::nullopt;
        return boost->on;
    };
    tools.openPrivacyReport = [this] { openPrivacyReport(); };
    tools.showSettings = [](const std::string& section) { showSettingsPane(section); };
    return tools;
}

void SiteToolWiring::applyPrivacyMode(const std::string& id, const std::function<void()>& reloadBlockers)
{
    // An id that matches no mode changes nothing, and `reloadBlockers` is not called. The
    // `vimek::` is needed because the member of the same name hides the free function.
    for (const auto& mode : privacyModes())
        if (mode.id == id)
            return vimek::applyPrivacyMode(m_settings, mode, reloadBlockers);
}

void SiteToolWiring::connect(BrowserServices& services)
{
    services.routeLink = [this](const std::string& url, const std::vector<Uuid>& spaces) {
        return m_routing.spaceFor(url, spaces);
    };
    // Asked at two moments of a load; `finished` picks which set of scripts is returned.
    services.boostScripts = [this](const std::string& host, bool finished) {
        return m_boosts.scriptsFor(host, finished ? PageMoment::Finished : PageMoment::Committed);
    };
    services.openBoostPanel = [this](Browser& window) { openBoostPanel(window); };
    // The tab, site and counting flag travel with the hosts as one source, so the report can
    // answer both per tab and per site.
    services.trackerReport = [this](const std::vector<std::string>& hosts, const Uuid& tab, const std::string& site,
                                 bool counts) { m_privacy.record(hosts, TrackerSource{tab, site, counts}); };
    services.pageCommitted = [this](const Uuid& tab, const std::set<Uuid>& open) { m_privacy.prunePages(tab, open); };
}

// Without `gtk::` the name would find this member and call itself forever.
void SiteToolWiring::openRoutingPanel() { gtk::openRoutingPanel(); }

RoutingChoices SiteToolWiring::routingChoices()
{
    // With no front window the choices stay empty; with a window but no active tab the spaces are
    // filled and the host is left blank.
    RoutingChoices choices;
    if (Browser* front = m_frontBrowser()) {
        for (const auto& space : front->spaces())
            choices.spaces.emplace_back(space.id, space.name);
        choices.activeSpace = front->activeSpaceID();
        if (Tab* tab = front->activeTab())
            choices.host = displayHost(tab->record().url);
    }
    return choices;
}

void SiteToolWiring::openBoostPanel(Browser& window)
{
    Tab* tab = window.activeTab();
    // No tab and an address without a host both end as an empty string, so one test covers them.
    std::string host = tab ? displayHost(tab->record().url) : std::string();
    if (host.empty()) {
        window.showToast("Open a page first, then boost it.");
        return;
    }
    // The key, not the displayed host, names the boost in both the title and the editor, so they
    // agree on which site is edited.
    std::string site = boostHostKey(host);
    // The editor holds its tab and window weakly: either may go while the panel stays.
    std::weak_ptr<Browser> weak = window.weak_from_this();
    // The id is kept instead of the pointer, which would dangle once the tab closed. Each script
    // looks the tab up again and is dropped if it is gone.
    Uuid tabID = tab->id();
    BoostEditorHooks hooks;
    hooks.runInPage = [weak, tabID](const std::string& script) {
        if (auto b = weak.lock())
            if (Tab* t = b->tab(tabID))
                t->evaluateScript(script);
    };
    hooks.toast = [weak](const std::string& text) {
        if (auto b = weak.lock())
            b->showToast(text);
    };
    showFloatingPanel("boost", "Boost \u00B7 " + site, 400, 600, Gtk::make_managed<BoostEditor>(m_boosts, site, std::move(hooks)));
}

} // namespace vimek::gtk
