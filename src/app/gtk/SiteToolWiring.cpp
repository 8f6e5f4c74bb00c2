#include "app/gtk/SiteToolWiring.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sitetools/boosts/gtk/BoostEditor.h"
#include "sitetools/routing/gtk/RoutingPanel.h"
#include "ui/gtk/FloatingPanels.h"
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

void SiteToolWiring::openBoostPanel(Browser& window)
{
    Tab* tab = window.activeTab();
    std::string host = tab ? displayHost(tab->record().url) : std::string();
    if (host.empty()) {
        window.showToast("Open a page first, then boost it.");
        return;
    }
    std::string site = boostHostKey(host);
    // The editor holds its tab and window weakly: either may go while the panel stays.
    std::weak_ptr<Browser> weak = window.weak_from_this();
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
