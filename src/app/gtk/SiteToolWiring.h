#pragma once

#include "model/BrowserServices.h"
#include "sitetools/boosts/Boosts.h"
#include "sitetools/routing/Routing.h"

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

    // Fills the window services' hooks into the site tools.
    void connect(BrowserServices& services);

    // "Air Traffic Control…": the routing panel, prefilled from the front window.
    void openRoutingPanel();
    // "Boost This Site…": the boost editor of the window's current site, live in its tab.
    void openBoostPanel(Browser& window);

    Routing& routing() { return m_routing; }
    Boosts& boosts() { return m_boosts; }

private:
    std::function<Browser*()> m_frontBrowser;
    Routing m_routing;
    Boosts m_boosts;
};

} // namespace vimek::gtk
