#pragma once

#include "model/BrowserServices.h"
#include "sitetools/boosts/Boosts.h"
#include "sitetools/privacy/PrivacyReport.h"
#include "sitetools/routing/Routing.h"
#include "sitetools/routing/RoutingPanelModel.h"
#include "window/SitePanelModel.h"

#include <functional>

namespace vimek {
class Browser;
class Settings;
} // namespace vimek

namespace vimek::gtk {

// The site tools every window shares: the routing rules that send links to spaces, and the
// panels that edit them. The application makes one at start-up, before the first window.
class SiteToolWiring {
public:
    SiteToolWiring(Settings& settings, std::function<Browser*()> frontBrowser);
    ~SiteToolWiring();

    // Fills the window services' hooks into the site tools.
    void connect(BrowserServices& services);

    // "Air Traffic Control…": the routing panel, prefilled from the front window.
    void openRoutingPanel();
    // "Boost This Site…": the boost editor of the window's current site, live in its tab.
    void openBoostPanel(Browser& window);

    // The permission choices of one site in their floating panel.
    // The choices of `site` (an address or origin), in the panel of `host`.
    void openPermissionsPanel(const std::string& host, const std::string& site);

    // "Privacy Report…": the week's trackers in their panel.
    void openPrivacyReport();
    // What a window's site panel shows of the report and the boosts.
    SiteTools siteTools();
    // The privacy modes' one way in: writes the mode's switches, then rebuilds the blocking
    // list once with `reloadBlockers`.
    void applyPrivacyMode(const std::string& id, const std::function<void()>& reloadBlockers);

    Routing& routing() { return m_routing; }
    Boosts& boosts() { return m_boosts; }
    PrivacyReport& privacyReport() { return m_privacy; }

private:
    const TrackerHosts& trackerHosts();
    // The front window's spaces and site, which the routing panel starts from.
    RoutingChoices routingChoices();

    Settings& m_settings;
    std::function<Browser*()> m_frontBrowser;
    Routing m_routing;
    Boosts m_boosts;
    std::optional<TrackerHosts> m_trackers;
    PrivacyReport m_privacy;
};

} // namespace vimek::gtk
