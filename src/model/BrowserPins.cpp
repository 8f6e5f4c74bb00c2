// Pins, favorites and folders. A favorite is always pinned; a tab in a folder is never
// pinned or a favorite.
#include "model/Browser.h"

#include "model/AddressText.h"
#include "platform/HostNames.h"

#include <algorithm>

namespace vimek {

namespace {

// Moves the tab to the end of the list.
void moveToEnd(std::vector<std::unique_ptr<Tab>>& tabs, const Tab& tab)
{
    // Tabs are matched by address, not by id. A tab missing from the list leaves it as it was.
    auto it = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t.get() == &tab; });
    if (it == tabs.end())
        return;
    // The owning pointer must leave the list before the erase, which would otherwise destroy the
    // tab. The Tab object itself stays where it is in memory, so a caller's pointer or reference
    // to it still holds afterwards.
    auto owned = std::move(*it);
    tabs.erase(it);
    tabs.push_back(std::move(owned));
}

} // namespace

// Flips the pin of the given tab, or of the active one when null. Pinning takes the page shown now
// as the home page; unpinning forgets it. Either way the tab goes to the end of the list.
void Browser::togglePin(Tab* given)
{
    Tab* t = given ? given : activeTab();
    if (!t)
        return;
    Uuid active = m_activeSpaceID;
    t->updateRecord([&](TabRecord& r) {
        r.pinned = !r.pinned;
        if (r.pinned) {
            r.homeURL = r.url;
        } else {
            r.homeURL.reset();
            // A favorite can't outlive its pin, so it ends here too, and the tab lands in the
            // space the user is looking at.
            if (r.isFavorite()) {
                r.favorite.reset();
                r.space = active;
            }
        }
    });
    moveToEnd(m_tabs, *t);
    if (t->record().pinned)
        showToast("Pinned. Closing it brings it back to " + displayHost(t->record().url));
    else
        showToast("Unpinned");
    changed();
}

void Browser::toggleFavorite(Tab* given)
{
    Tab* t = given ? given : activeTab();
    if (!t)
        return;
    // Leaving Favorites clears only that mark and sets the space: the pin and its home page stay.
    if (t->record().isFavorite()) {
        Uuid active = m_activeSpaceID;
        t->updateRecord([&](TabRecord& r) {
            r.favorite.reset();
            r.space = active;
        });
        showToast("Moved out of Favorites, kept as a pin in " + activeSpace().name);
    } else {
        t->updateRecord([](TabRecord& r) {
            r.favorite = true;
            r.pinned = true;
            // A tab that already has a home page keeps it: pinned at page A and now showing B, it
            // still comes back to A.
            if (!r.homeURL)
                r.homeURL = r.url;
            r.folder.reset();
        });
        showToast("Added to Favorites, in every space");
    }
    changed();
}

// Moves a dragged tab to its new place and gives it the state of the section it was dropped in. An
// unknown tab id changes nothing.
void Browser::placeDroppedTab(
    const Uuid& tabID, const std::optional<Uuid>& before, bool pinned, const std::optional<bool>& favorite)
{
    auto it = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t->id() == tabID; });
    if (it == m_tabs.end())
        return;
    auto owned = std::move(*it);
    m_tabs.erase(it);
    Uuid active = m_activeSpaceID;
    owned->updateRecord([&](TabRecord& r) {
        r.pinned = pinned;
        if (!pinned) {
            r.homeURL.reset();
            // This runs before `favorite` is applied below; with no value there, a pinned tab
            // keeps the mark it had.
            r.favorite.reset();
        } else if (!r.homeURL) {
            r.homeURL = r.url;
        }
        if (favorite)
            r.favorite = *favorite ? std::optional<bool>(true) : std::nullopt;
        if (!r.isFavorite())
            r.space = active;
        if (r.isFavorite() || r.pinned)
            r.folder.reset();
    });
    // Looked up only now because the erase above invalidates iterators. With A, B, C and A dropped
    // before C, the list is B, C here and ends as B, A, C. No `before`, or one not found, means
    // the end.
    auto target = m_tabs.end();
    if (before)
        target = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t->id() == *before; });
    m_tabs.insert(target, std::move(owned));
    changed();
}

void Browser::backToPinnedPage(Tab& tab)
{
    // Without a home page, or with one that gives no absolute address, the tab neither navigates
    // nor gets selected.
    if (!tab.record().homeURL)
        return;
    auto home = absoluteAddress(*tab.record().homeURL);
    if (!home)
        return;
    tab.navigate(*home);
    if (!isCurrentTab(tab))
        selectTab(tab);
}

void Browser::setPinHome(Tab& tab)
{
    std::string url = tab.record().url;
    tab.updateRecord([&](TabRecord& r) { r.homeURL = url; });
    changed();
    showToast("This pin now comes back to " + displayHost(url));
}

void Browser::duplicateTab(Tab* given)
{
    Tab* source = given ? given : activeTab();
    if (!source)
        return;
    auto url = absoluteAddress(source->record().url);
    if (!url)
        return;
    // The new record is made from the address alone, so the source's pin, home page and folder are
    // not handed to it.
    Tab& copy = openTab(makeTab(freshRecord(*url)), source);
    selectTab(copy);
    changed();
}

void Browser::moveTabToFolder(Tab& tab, const Uuid& folderID)
{
    Uuid active = m_activeSpaceID;
    // A tab in a folder is a loose tab of the space: unpinning must also end a favorite
    // (a favorite is always pinned) and bring it into the space that shows the folder.
    tab.updateRecord([&](TabRecord& r) {
        r.folder = folderID;
        r.pinned = false;
        if (r.isFavorite()) {
            r.favorite.reset();
            r.space = active;
        }
    });
    changed();
}

std::optional<Uuid> Browser::createFolder(const std::string& name, const std::optional<std::string>& feed, Tab* tab)
{
    TabFolder folder;
    folder.name = name;
    folder.feed = feed;
    bool added = false;
    for (auto& s : m_spaces) {
        if (s.id == m_activeSpaceID) {
            s.appendFolder(folder);
            added = true;
            break;
        }
    }
    // The tab is filed only once a space holds the folder, so it never points to one that was not
    // added.
    if (added && tab)
        tab->updateRecord([&](TabRecord& r) { r.folder = folder.id; });
    if (added && feed)
        fetchFolderFeed(folder, LiveFeeds::shared());
    changed();
    if (!added)
        return std::nullopt;
    return folder.id;
}

std::vector<TabFolder> Browser::activeFolders(const std::optional<Uuid>& spaceID) const
{
    const Uuid& wanted = spaceID ? *spaceID : m_activeSpaceID;
    for (auto& s : m_spaces)
        if (s.id == wanted)
            return s.folders.value_or(std::vector<TabFolder>{});
    // An unknown space gives the same empty list as a space without folders.
    return {};
}

void Browser::fetchFolderFeed(const TabFolder& folder, LiveFeeds& store)
{
    if (!folder.feed || !m_services.feeds)
        return;
    auto url = absoluteAddress(*folder.feed);
    // Feed addresses also come from the AI tab commands, which read pages: only web
    // addresses are fetched, never a local file or another scheme.
    if (!url || !(url->starts_with("http://") || url->starts_with("https://")))
        return;
    // The answer may come after this call has returned, when `folder`, a local in createFolder, is
    // gone; so the callback takes a copy of the id.
    Uuid folderID = folder.id;
    std::weak_ptr<void> alive = store.lifetime();
    LiveFeeds* target = &store;
    m_services.feeds->fetch(*url, [alive, target, folderID](std::optional<std::vector<FeedItem>> items) {
        // A failed fetch leaves the store untouched, and the raw `target` is used only while the
        // store's lifetime token lives.
        if (!items || alive.expired())
            return;
        if (items->size() > feedEntryLimit)
            items->resize(feedEntryLimit);
        target->setItems(folderID, std::move(*items));
    });
}

} // namespace vimek
