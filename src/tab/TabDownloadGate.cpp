// Which downloads a page may start by itself: the tab's side of "download several files".
#include "tab/TabNavigation.h"

#include "tab/SitePermissions.h"
#include "tab/Tab.h"
#include "tab/TabHost.h"

namespace vimek {

PolicyVerdict TabNavigation::admitDownload(const NavigationResponse& response)
{
    const auto& url = response.url;
    auto window = host();
    if (!window || !m_page)
        return PolicyVerdict::Download;
    const auto& site = m_tab.record().url;
    Date now = m_tab.now();
    auto recent = [&](const std::optional<Date>& at) { return at && now.since(*at) < downloadSpacing; };
    // An address the user opened that turns out to be a file is theirs, however soon after
    // another; a click in the page lets one download go, and not a second right after it.
    // The site's answer is about the others only.
    bool opened = response.mainFrame && recent(m_openedAt);
    bool spaced = !m_downloadAt || !(now.since(*m_downloadAt) < downloadSpacing);
    auto stored = window->sitePermission(site, sitepermissions::downloadsKind);
    bool asked = opened || (recent(m_gestureAt) && spaced);
    if (!asked && stored == false)
        return PolicyVerdict::Cancel;
    if (asked || stored == true) {
        // One gesture lets one download go: the next asks unless the user acts again.
        m_gestureAt.reset();
        m_openedAt.reset();
        m_downloadAt = now;
        return PolicyVerdict::Download;
    }
    // One question at a time: what the page tries meanwhile is dropped.
    if (m_askingToDownload)
        return PolicyVerdict::Cancel;
    m_askingToDownload = true;
    std::weak_ptr<int> alive = m_alive;
    // Asked, the download starts anew once allowed, as one the user asked for.
    window->askSitePermission(site, sitepermissions::downloadsKind, [this, alive, url](bool allowed) {
        if (!alive.lock())
            return;
        m_askingToDownload = false;
        if (!allowed || !m_page)
            return;
        m_downloadAt = m_tab.now();
        m_page->download(url);
    });
    return PolicyVerdict::Cancel;
}

} // namespace vimek
