#include "app/gtk/SiteToolWiring.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sitetools/routing/gtk/RoutingPanel.h"
#include "tab/Tab.h"

namespace vimek::gtk {

SiteToolWiring::SiteToolWiring(Settings& settings, std::function<Browser*()> frontBrowser)
    : m_frontBrowser(std::move(frontBrowser))
    , m_routing(settings)
    , m_boosts(settings)
{
}

void SiteToolWiring::connect(BrowserServices& services)
{
    services.routeLink = [this](const std::string& url, const std::vector<Uuid>& spaces) {
        return m_routing.spaceFor(url, spaces);
    };
    services.boostScripts = [this](const std::string& host, bool finished) {
        return m_boosts.scriptsFor(host, finished ? PageMoment::Finished : PageMoment::Committed);
    };
}

void SiteToolWiring::openRoutingPanel()
{
    RoutingChoices choices;
    if (Browser* front = m_frontBrowser()) {
        for (const auto& space : front->spaces())
            choices.spaces.emplace_back(space.id, space.name);
        choices.activeSpace = front->activeSpaceID();
        if (Tab* tab = front->activeTab())
            choices.host = displayHost(tab->record().url);
    }
    gtk::openRoutingPanel(m_routing, std::move(choices));
}

} // namespace vimek::gtk
