// Construction, the window list, lookups and website data of a window model.
#include "model/Browser.h"
#include "model/WindowEvents.h"

#include "model/MemoryPressure.h"

#include <algorithm>

namespace vimek {

std::vector<std::shared_ptr<Browser>>& Browser::registry()
{
    static std::vector<std::shared_ptr<Browser>> windows;
    return windows;
}

const std::vector<std::shared_ptr<Browser>>& Browser::all() { return registry(); }

void Browser::resetAllForTesting()
{
    registry().clear();
    lastLowMemoryWarning().reset();
}

Browser* Browser::primary()
{
    for (auto& b : registry())
        if (!b->isPrivate())
            return b.get();
    return nullptr;
}

std::vector<Browser*> Browser::ordinaryWindows() const
{
    std::vector<Browser*> result;
    for (auto& b : registry())
        if (!b->isPrivate())
            result.push_back(b.get());
    return result;
}

Browser::Browser(Privacy privacy, const BrowserServices& services)
    : m_privacy(privacy)
    , m_services(services)
{
    m_dataStore = isPrivate() ? m_services.dataStores->makeNonPersistentStore() : m_services.dataStores->defaultStore();
    if (m_services.makePageFactory)
        m_pageFactory = m_services.makePageFactory(privacy);
}

Browser::~Browser() = default;

std::shared_ptr<Browser> Browser::create(Privacy privacy, const BrowserServices& services)
{
    std::shared_ptr<Browser> browser(new Browser(privacy, services));
    Session session;
    if (browser->isPrivate()) {
        Space space;
        space.name = "Private";
        space.color = "#3A3A44";
        space.icon = "eye.slash";
        session.activeSpace = space.id;
        session.spaces.push_back(std::move(space));
    } else if (Browser* first = primary()) {
        // A later ordinary window shows the same spaces, so its tabs land in spaces the
        // primary window already saves.
        session.spaces = first->m_spaces;
        session.activeSpace = first->m_activeSpaceID;
    } else {
        session = services.sessionStore->load();
        if (!services.settings->boolValue("restoreSession", true))
            session = SessionStore::keepPinnedOnly(std::move(session));
    }
    browser->restore(std::move(session));
    registry().push_back(browser);
    installMemoryPressureHandler();
    browser->start();
    if (!browser->isPrivate())
        WindowEvents::shared().windowOpened.emit(*browser);
    return browser;
}

void Browser::restore(Session session)
{
    SessionStore::repair(session);
    m_spaces = std::move(session.spaces);
    m_activeSpaceID = session.activeSpace;
    m_closed = std::move(session.closed);
    m_archive = session.archive ? std::move(*session.archive) : std::vector<TabRecord>{};
    if (isPrivate())
        return;
    m_tabs.reserve(session.tabs.size());
    for (auto& record : session.tabs) {
        if (record.pinned && !record.homeURL)
            record.homeURL = record.url;
        m_tabs.push_back(makeTab(std::move(record)));
    }
}

void Browser::start()
{
    std::weak_ptr<Browser> weak = weak_from_this();
    m_housekeeping = time().every(housekeepingInterval, [weak] {
        if (auto self = weak.lock()) {
            self->housekeepingTick();
            self->saveSession();
        }
    });
    m_mediaTimer = time().every(mediaInterval, [weak] {
        if (auto self = weak.lock())
            self->updateNowPlaying();
    });
    if (Tab* current = activeTab())
        current->load();
}

std::unique_ptr<Tab> Browser::makeTab(TabRecord record)
{
    return std::make_unique<Tab>(std::move(record), std::weak_ptr<TabHost>(weak_from_this()));
}

const Space& Browser::activeSpace() const
{
    for (auto& s : m_spaces)
        if (s.id == m_activeSpaceID)
            return s;
    // Construction and repair keep at least one space; this guards the invariant anyway.
    static const Space none = [] {
        Space s;
        s.id = Uuid();
        return s;
    }();
    return m_spaces.empty() ? none : m_spaces.front();
}

Tab* Browser::tab(const Uuid& id) const
{
    for (auto& t : m_tabs)
        if (t->id() == id)
            return t.get();
    return nullptr;
}

Tab* Browser::activeTab() const
{
    const auto& space = activeSpace();
    if (!space.activeTab)
        return nullptr;
    for (auto& t : m_tabs)
        if (t->id() == *space.activeTab && (t->record().space == m_activeSpaceID || t->record().isFavorite()))
            return t.get();
    return nullptr;
}

bool Browser::isCurrentTab(const Tab& tab) const
{
    // The same answer as activeTab() gives, told from the tab itself: the views ask it of
    // every row they draw, and a window of thousands of tabs would be looked through for
    // each of them.
    const auto& space = activeSpace();
    return space.activeTab && *space.activeTab == tab.id()
        && (tab.record().space == m_activeSpaceID || tab.record().isFavorite());
}

void Browser::setActiveSpaceTab(const std::optional<Uuid>& id)
{
    for (auto& s : m_spaces) {
        if (s.id == m_activeSpaceID) {
            s.activeTab = id;
            return;
        }
    }
}

void Browser::releaseTabView(Tab& tab)
{
    tab.releasePage();
    // Without its page the tab plays nothing.
    tab.setPlaying(false);
}

std::shared_ptr<WebsiteDataStore> Browser::dataStoreForSpace(const std::optional<Uuid>& spaceID)
{
    if (!spaceID || isPrivate())
        return m_dataStore;
    if (usesWindowDataStore(*spaceID))
        return m_dataStore;
    auto& store = m_profileStores[*spaceID];
    if (!store)
        store = m_services.dataStores->storeForSpace(*spaceID);
    return store;
}

bool Browser::usesWindowDataStore(const Uuid& spaceID) const
{
    if (isPrivate())
        return true;
    for (auto& s : m_spaces)
        if (s.id == spaceID)
            return !s.hasOwnWebsiteData();
    return true;
}

std::unique_ptr<Page> Browser::makePage(const Uuid& spaceID)
{
    if (!m_pageFactory)
        return nullptr;
    // The spare uses the window's own store: a space with its own data never gets it.
    if (m_sparePage && usesWindowDataStore(spaceID)) {
        std::unique_ptr<Page> spare = std::move(m_sparePage);
        // The next spare is built on a later turn, so this tab shows without waiting.
        scheduleSparePage(0);
        return spare;
    }
    return m_pageFactory->makePage(dataStoreForSpace(spaceID));
}



} // namespace vimek
