/*
 * Keeps a tab's record apart from its page, so that the tab can exist with no page, gain one on
 * load(), and give it up again in releasePage() or takePage(). Page signals copy the title and
 * address into the record, which is what a later load starts from. Releasing a page saves its
 * session state beside the address it belonged to, and load() restores that state if the address
 * is still the same. The host is held weakly, so its absence is handled wherever it is needed.
 */
#include "tab/Tab.h"

#include "platform/HostNames.h"
#include "platform/OutsideText.h"
#include "platform/Settings.h"
#include "tab/TitleRules.h"

namespace vimek {

Tab::Tab(TabRecord record, std::weak_ptr<TabHost> host)
    : m_record(std::move(record))
    , m_host(std::move(host))
    , m_navigation(std::make_unique<TabNavigation>(*this))
{
}

Tab::~Tab()
{
    // Done before the members are destroyed, so that signals from a page being torn down no longer
    // reach handlers that use this tab.
    m_navigation->detach();
    for (auto& c : m_observers)
        c.disconnect();
}

Date Tab::now() const
{
    if (auto host = m_host.lock())
        return host->time().now();
    return mainLoopTime().now();
}

std::string Tab::displayTitle() const
{
    // A custom title of nothing but spaces and tabs falls through to the page's title, then to the
    // host, then to "New Tab".
    if (m_record.customTitle) {
        auto custom = trimSpacesAndTabs(*m_record.customTitle);
        if (!custom.empty())
            return custom;
    }
    // The page names itself: what is shown is cleaned of what could turn the words around
    // it or hide in them, and cut to what a row or a title bar can hold.
    auto clean = shownOutsideText(cleanTitle(m_record.title), 500);
    if (!clean.empty() && clean != m_record.url)
        return clean;
    auto host = displayHost(m_record.url);
    return host.empty() ? "New Tab" : host;
}

bool Tab::isAwayFromPinnedHome() const
{
    // Both addresses go through urlCompareKey, so differences which that key ignores do not count
    // as being away. A missing home or current address counts as not away.
    return m_record.pinned && m_record.homeURL && !m_record.homeURL->empty() && !m_record.url.empty()
        && urlCompareKey(*m_record.homeURL) != urlCompareKey(m_record.url);
}

void Tab::loadAddress(const std::string& url)
{
    // m_page must exist: it is used here without a check.
    loadStart = now();
    m_page->loadURL(url);
}

void Tab::load()
{
    if (m_page)
        return;
    auto host = m_host.lock();
    if (!host)
        return;
    auto page = host->makePage(m_record.space);
    if (!page)
        return;
    attachPage(std::move(page));
    if (savedState) {
        // The state is used up even when the addresses differ, as after navigate() on a sleeping
        // tab; the new address then loads normally.
        auto state = std::move(*savedState);
        savedState.reset();
        if (state.first == m_record.url) {
            loadStart = now();
            m_page->restoreSessionState(state.second);
            return;
        }
    }
    if (m_record.url.empty() || m_record.url == "about:blank")
        return;
    // The engine refuses what is not an address; there is nothing more to check here.
    loadAddress(m_record.url);
}

void Tab::navigate(const std::string& url)
{
    // Set before load(), which takes the address to open from the record.
    m_record.url = url;
    m_changed.emit();
    loadStart = now();
    if (!m_page) {
        load();
        return;
    }
    m_page->loadURL(url);
}

void Tab::observe(Page& page)
{
    for (auto& c : m_observers)
        c.disconnect();
    m_observers.clear();
    // The page is owned by this tab, so `this` outlives every connection made here.
    m_observers.push_back(page.titleChanged.connect([this] {
        auto title = m_page->title();
        // An empty title is ignored, so the last known one stays in the record.
        if (title.empty())
            return;
        m_record.title = title;
        m_changed.emit();
        if (auto host = m_host.lock())
            host->scheduleSave();
    }));
    m_observers.push_back(page.urlChanged.connect([this] {
        auto url = m_page->url();
        // Keeping the last address when the page reports none is what lets reload() recover a tab
        // after a crash.
        if (url.empty())
            return;
        m_record.url = url;
        m_changed.emit();
        if (auto host = m_host.lock())
            host->scheduleSave();
    }));
    m_observers.push_back(page.loadingChanged.connect([this] { setLoading(m_page->isLoading()); }));
    m_observers.push_back(page.progressChanged.connect([this] {
        m_progress = m_page->estimatedProgress();
        m_changed.emit();
    }));
    m_observers.push_back(page.backForwardChanged.connect([this] {
        m_canBack = m_page->canGoBack();
        m_canForward = m_page->canGoForward();
        m_changed.emit();
    }));
    m_observers.push_back(page.captureChanged.connect([this] { setCapturing(m_page->isCapturing()); }));
    m_navigation->attach(page);
}

void Tab::attachPage(std::unique_ptr<Page> page)
{
    // An old page goes through releasePage(), which saves its state and cuts its connections
    // before the new one takes its place.
    if (m_page)
        releasePage();
    m_page = std::move(page);
    if (m_page) {
        // The page starts with the identity its site should see, so that the first load
        // does not have to be cancelled and started again with another user agent.
        if (auto host = m_host.lock())
            m_page->setCustomUserAgent(NavigationPolicy::wantedUserAgent(m_record.url, PolicySettings::read(host->tabSettings())));
        observe(*m_page);
    }
    m_changed.emit();
    // The host is told last, when the page is already in place and observed.
    if (m_page)
        if (auto host = m_host.lock())
            host->tabGotPage(*this);
}

void Tab::releasePage()
{
    if (!m_page)
        return;
    for (auto& c : m_observers)
        c.disconnect();
    m_observers.clear();
    m_navigation->detach();
    m_crashed = false;
    // The state has to be read while the page still exists. It is paired with the address so that
    // load() can tell whether it still applies; a page without state also clears any older one.
    if (auto state = m_page->sessionState())
        savedState = std::make_pair(m_record.url, std::move(*state));
    else
        savedState.reset();
    m_page->stopLoading();
    m_page.reset();
    m_loading = false;
    m_isReading = false;
    m_changed.emit();
}

// Hands the live page to the caller, who then owns it. Unlike releasePage(), this neither stops
// loading nor saves session state. The handlers are disconnected first because they use m_page,
// which is null afterwards.
std::unique_ptr<Page> Tab::takePage()
{
    if (!m_page)
        return nullptr;
    for (auto& c : m_observers)
        c.disconnect();
    m_observers.clear();
    m_navigation->detach();
    std::unique_ptr<Page> page = std::move(m_page);
    m_loading = false;
    m_changed.emit();
    return page;
}

void Tab::reload(ReloadCache cache)
{
    if (!m_page)
        return;
    setCrashed(false);
    loadStart = now();
    // After a crash the engine forgets the page's address until it loads again; the record
    // still has it.
    if (!m_page->url().empty()) {
        if (cache == ReloadCache::Bypass)
            m_page->reloadBypassingCache();
        else
            m_page->reload();
        return;
    }
    if (!m_record.url.empty())
        loadAddress(m_record.url);
}

void Tab::reloadIfCrashed()
{
    if (m_crashed)
        reload();
}

void Tab::evaluateScript(const std::string& script, Page::ScriptCallback done)
{
    if (!m_page)
        return;
    m_page->evaluateScript(script, ScriptWorld::page(), std::move(done));
}

void Tab::finishSleep(const std::optional<nlohmann::json>& answer, const Page* askedPage)
{
    // The answer arrives later than the question, so the tab may by now have lost its page or
    // received another, to which the answer does not apply.
    if (!m_page || m_page.get() != askedPage)
        return;
    // A tab that has become the current one keeps its page.
    if (auto host = m_host.lock(); host && host->isCurrentTab(*this))
        return;
    // A last element of true keeps the page. With [340.5, false] the page is released and 340.5
    // saved as the scroll offset; [0, false] releases it with no offset saved. A missing answer
    // does not prevent the release either.
    if (answer && answer->is_array() && !answer->empty() && answer->back().is_boolean() && answer->back().get<bool>())
        return;
    savedScroll.reset();
    if (answer && answer->is_array() && !answer->empty() && answer->front().is_number()) {
        double offset = answer->front().get<double>();
        if (offset > 1)
            savedScroll = offset;
    }
    releasePage();
}

} // namespace vimek
