#include "model/Browser.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "tab/NavigationPolicy.h"
#include "tab/Tab.h"
#include "tab/UserAgents.h"

#include <algorithm>

namespace vimek {

std::vector<std::string> Browser::boostScripts(const std::string& host, bool finished)
{
    if (!m_services.boostScripts || host.empty())
        return {};
    return m_services.boostScripts(host, finished);
}

std::string Browser::activeHost() const
{
    Tab* tab = activeTab();
    return tab ? siteKey(tab->record().url) : std::string();
}

void Browser::toggleChromeIdentity(bool on, const std::string& host)
{
    auto sites = stringList(settings(), "chromeIdentitySites");
    std::erase(sites, host);
    if (on) {
        sites.push_back(host);
    } else {
        // A site also counts as Chrome through a listed parent domain; turning it off
        // must take that parent out too, or the switch would stay on.
        std::erase_if(sites, [&](const std::string& listed) { return host.ends_with("." + listed); });
    }
    json::Json list = json::Json::array();
    for (const auto& site : sites)
        list.push_back(site);
    settings().set("chromeIdentitySites", list);

    if (Tab* tab = activeTab(); tab && tab->page()) {
        tab->page()->setCustomUserAgent(
            NavigationPolicy::wantedUserAgent(tab->record().url, PolicySettings::read(settings())));
        tab->page()->reload();
    }
    setCompatPrompt(std::nullopt);
    showToast(on ? host + " now sees Vimek as Chrome" : host + " sees Vimek as itself again");
}

void Browser::dismissCompatPrompt(const std::string& host)
{
    // Appended as it stands: a duplicate does no harm, and the page's check finds either.
    auto sites = stringList(settings(), "compatDismissedSites");
    sites.push_back(host);
    json::Json list = json::Json::array();
    for (const auto& site : sites)
        list.push_back(site);
    settings().set("compatDismissedSites", list);
    setCompatPrompt(std::nullopt);
}

} // namespace vimek
