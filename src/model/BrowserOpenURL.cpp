// Opening typed text, and the hidden page that loads the address the palette expects.
#include "model/Browser.h"

#include "tab/HostPrefetch.h"
#include "tab/NavigationPolicy.h"
#include "tab/TypedText.h"

namespace vimek {

namespace {

bool isWebAddress(const std::string& url)
{
    return url.starts_with("http");
}

} // namespace

std::optional<std::string> Browser::addressForInput(const std::string& text) const
{
    std::string engine = m_services.searchTemplate ? m_services.searchTemplate() : std::string();
    if (engine.empty())
        engine = std::string(defaultSearchTemplate);
    return urlForInput(text, TypedTextOptions::fromSettings(settings(), std::move(engine)));
}

void Browser::setOverlay(std::optional<Overlay> overlay)
{
    if (m_overlay == overlay)
        return;
    m_overlay = overlay;
    // The overlay is not saved: publish it without scheduling a save.
    m_changedSignal.emit();
}

TabRecord Browser::freshRecord(const std::string& url) const
{
    TabRecord r;
    r.space = m_activeSpaceID;
    r.url = url;
    r.lastActive = m_services.time->now();
    return r;
}

void Browser::openURL(const std::string& text, NewTab newTab)
{
    auto url = addressForInput(text);
    if (!url)
        return;
    setOverlay(std::nullopt);
    Tab* current = activeTab();

    if (m_preloadedURL && m_preloadedPage && *m_preloadedURL == *url) {
        std::unique_ptr<Page> page = std::move(m_preloadedPage);
        m_preloadedURL.reset();
        settings().set("lastPageOpenMS", 0);
        if (newTab == NewTab::No && current) {
            releaseTabView(*current);
            current->attachPage(std::move(page));
            current->updateRecord([&](TabRecord& r) { r.url = *url; });
            changed();
            focusActivePage();
            return;
        }
        Tab& placed = openTab(makeTab(freshRecord(*url)), current);
        changed();
        placed.attachPage(std::move(page));
        selectTab(placed);
        return;
    }

    // Only an address the browser itself made https may fall back to http.
    bool upgraded = TabNavigation::isUpgradeOf(text, *url);
    if (newTab == NewTab::No && current) {
        if (upgraded)
            current->navigation().noteUpgradedToHttps(*url);
        current->navigate(*url);
        focusActivePage();
        return;
    }
    Tab& placed = openTab(makeTab(freshRecord(*url)), current);
    if (upgraded)
        placed.navigation().noteUpgradedToHttps(*url);
    selectTab(placed);
    changed();
}

void Browser::preload(const std::string& text)
{
    if (isPrivate() || !m_pageFactory)
        return;
    auto url = addressForInput(text);
    if (!url || !isWebAddress(*url))
        return;
    if (m_preloadedURL && *m_preloadedURL == *url)
        return;
    HostPrefetch::shared().prefetch(hostOfAddress(*url));
    // A page of its own: the spare stays for the next new tab.
    auto page = m_pageFactory->makePage(dataStoreForSpace(m_activeSpaceID));
    if (!page)
        return;
    page->setCustomUserAgent(NavigationPolicy::wantedUserAgent(*url, PolicySettings::read(settings())));
    page->loadURL(*url);
    // An earlier preloaded page is let go here; it was never shown.
    m_preloadedPage = std::move(page);
    m_preloadedURL = *url;
}

void Browser::cancelPreload()
{
    if (m_preloadedPage)
        m_preloadedPage->stopLoading();
    m_preloadedPage.reset();
    m_preloadedURL.reset();
}

} // namespace vimek
