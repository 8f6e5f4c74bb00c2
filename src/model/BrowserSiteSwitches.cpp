#include "model/Browser.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "tab/NavigationPolicy.h"
#include "tab/PageKeys.h"
#include "tab/Tab.h"
#include "tab/UserAgents.h"

#include <algorithm>

namespace vimek {

namespace {

// Every entry equal to the host goes; the host comes back at the end when wanted, so a
// switch flipped any number of times leaves one entry at most.
void updateSiteList(Settings& settings, const std::string& key, const std::string& host, bool add)
{
    auto sites = stringList(settings, key);
    std::erase(sites, host);
    if (add)
        sites.push_back(host);
    json::Json list = json::Json::array();
    for (const auto& site : sites)
        list.push_back(site);
    settings.set(key, list);
}

} // namespace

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
    updateSiteList(settings(), "chromeIdentitySites", host, on);
    if (!on) {
        // A site also counts as Chrome through a listed parent domain; turning it off
        // must take that parent out too, or the switch would stay on.
        auto sites = stringList(settings(), "chromeIdentitySites");
        if (std::erase_if(sites, [&](const std::string& listed) { return host.ends_with("." + listed); }) > 0) {
            json::Json list = json::Json::array();
            for (const auto& site : sites)
                list.push_back(site);
            settings().set("chromeIdentitySites", list);
        }
    }

    if (Tab* tab = activeTab(); tab && tab->page()) {
        tab->page()->setCustomUserAgent(
            NavigationPolicy::wantedUserAgent(tab->record().url, PolicySettings::read(settings())));
        tab->page()->reload();
    }
    setCompatPrompt(std::nullopt);
    showToast(on ? host + " now sees Vimek as Chrome" : host + " sees Vimek as itself again");
}

void Browser::toggleAdblockForSite(bool block, const std::string& host)
{
    updateSiteList(settings(), "adblockAllowedSites", host, !block);
    if (m_services.reloadContentBlockers) {
        std::weak_ptr<Browser> weak = weak_from_this();
        m_services.reloadContentBlockers([weak] {
            if (auto b = weak.lock())
                if (Tab* tab = b->activeTab(); tab && tab->page())
                    tab->page()->reload();
        });
    }
    showToast(block ? "Blocking ads on " + host + " again" : "Ads allowed on " + host);
}

void Browser::toggleJavaScriptForSite(bool allowed, const std::string& host)
{
    updateSiteList(settings(), "jsBlockedSites", host, !allowed);
    if (Tab* tab = activeTab(); tab && tab->page())
        tab->page()->reload();
}

void Browser::setSiteOwnsKeys(bool on, const std::string& host)
{
    updateSiteList(settings(), "vimek.shortcuts.siteOwns", host, on);
}

void Browser::clearSiteData(const std::string& host)
{
    Tab* tab = activeTab();
    // A space with its own website data keeps this site's data in its own store.
    auto store = tab ? dataStoreForSpace(tab->record().space) : m_dataStore;
    if (!store || host.empty())
        return;
    std::weak_ptr<Browser> weak = weak_from_this();
    store->clearSite(host, [weak, host](WebsiteDataStore::ClearResult result) {
        auto b = weak.lock();
        if (!b)
            return;
        if (!result) {
            b->showToast("Couldn't clear data for " + host + ": " + result.error());
            return;
        }
        b->showToast(*result > 0 ? "Cleared cookies and data for " + host + ". You're signed out there."
                                 : "Nothing was stored for " + host + ".");
        if (*result > 0)
            if (Tab* t = b->activeTab(); t && t->page())
                t->page()->reload();
    });
}

std::optional<OtherBrowser> Browser::otherBrowser() const
{
    return m_services.otherBrowser ? m_services.otherBrowser() : std::nullopt;
}

void Browser::openInApp()
{
    Tab* tab = activeTab();
    if (!tab || displayHost(tab->record().url).empty() || !m_services.openInOtherBrowser)
        return;
    if (auto other = otherBrowser())
        m_services.openInOtherBrowser(*other, tab->record().url);
}

void Browser::setSitePermission(const std::string& host, const std::string& kind, std::optional<bool> decision)
{
    setSitePermission(settings(), host, kind, decision);
}

void Browser::openBoostPanel()
{
    if (m_services.openBoostPanel)
        m_services.openBoostPanel(*this);
}

void Browser::setSitePanel(bool on)
{
    if (m_sitePanel == on)
        return;
    m_sitePanel = on;
    // A view state: published, never saved.
    m_changedSignal.emit();
}

void Browser::pageCommitted(Tab& tab)
{
    // The fill menu belongs to the field it was opened for; a new page has none of it.
    if (m_fillMenu && m_fillMenu->tab == tab.id())
        closeFillMenu();
    if (!m_services.pageCommitted)
        return;
    std::set<Uuid> open;
    for (const auto& window : all())
        for (const auto& t : window->tabs())
            open.insert(t->id());
    m_services.pageCommitted(tab.id(), open);
}

void Browser::pageReportsHosts(Tab& tab, const std::vector<std::string>& hosts)
{
    if (m_services.trackerReport)
        m_services.trackerReport(hosts, tab.id(), siteKey(tab.record().url), !isPrivate());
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
