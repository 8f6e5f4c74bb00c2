// Which downloads a page may start by itself: the tab's side of "download several files".
// Every download of the page comes here once the engine announces it, whether a response
// became one or the engine started it itself (a link with a download attribute, a blob or
// data address, a script's click), so no way of starting one skips the question.
#include "tab/TabNavigation.h"

#include "tab/SitePermissions.h"
#include "tab/Tab.h"
#include "tab/TabHost.h"

#include <algorithm>

namespace vimek {

void TabNavigation::admitDownload(const DownloadStart& start, Page::DownloadReply reply)
{
    auto window = host();
    // A tab with no window has nobody to ask, and nobody there asked for a file.
    if (!window || !m_page) {
        reply(false);
        return;
    }
    const auto& site = m_tab.record().url;
    Date now = m_tab.now();
    auto recent = [&](const std::optional<Date>& at) { return at && now.since(*at) < downloadSpacing; };
    // An address the user opened that turns out to be a file is theirs, however soon after
    // another; a click in the page lets one download go, and not a second right after it.
    // The site's answer is about the others only.
    auto file = std::exchange(m_mainFrameFile, std::nullopt);
    auto isOpened = [&](const std::string& url) {
        return std::find(m_openedChain.begin(), m_openedChain.end(), url) != m_openedChain.end();
    };
    bool mainFrame = file && (*file == start.url || (start.responseURL && *file == *start.responseURL));
    bool opened = mainFrame && recent(m_openedAt) && isOpened(*file);
    bool spaced = !m_downloadAt || !(now.since(*m_downloadAt) < downloadSpacing);
    auto stored = window->sitePermission(site, sitepermissions::downloadsKind);
    // Saving the link or image the page's menu was opened on is the user's choice too.
    auto chosen = std::find(m_menuAddresses.begin(), m_menuAddresses.end(), start.url);
    bool fromMenu = chosen != m_menuAddresses.end();
    if (fromMenu)
        m_menuAddresses.erase(chosen);
    bool asked = opened || fromMenu || (recent(m_gestureAt) && spaced);
    if (!asked && stored == false) {
        reply(false);
        return;
    }
    if (asked || stored == true) {
        // One gesture lets one download go: the next asks unless the user acts again.
        m_gestureAt.reset();
        m_openedAt.reset();
        m_openedChain.clear();
        m_downloadAt = now;
        reply(true);
        return;
    }
    // One question at a time: what the page tries meanwhile is dropped.
    if (m_askingToDownload) {
        reply(false);
        return;
    }
    m_askingToDownload = true;
    std::weak_ptr<int> alive = m_alive;
    // The download waits for the answer, held by the engine adapter, and goes on once
    // allowed as one the user asked for.
    window->askSitePermission(site, sitepermissions::downloadsKind, [this, alive, reply](bool allowed) {
        if (!alive.lock()) {
            reply(false);
            return;
        }
        m_askingToDownload = false;
        if (allowed)
            m_downloadAt = m_tab.now();
        reply(allowed && m_page);
    });
}

} // namespace vimek
