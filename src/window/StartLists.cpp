/*
 * Works out the start page's lists and texts from the history, the window's tabs and the bookmark
 * tree. visitedLists feeds each history entry to VisitedLists::add, which keeps two short sorted
 * lists instead of the whole history. recentlyVisited then needs both of them, so it gives its
 * full answer only after the walk has ended.
 */
#include "window/StartLists.h"

#include "library/History.h"
#include "model/Browser.h"
#include "tab/TypedText.h"

#include <algorithm>
#include <unordered_set>

namespace vimek {

namespace {

bool moreFrequent(const HistoryEntry& a, const HistoryEntry& b)
{
    if (a.visits != b.visits)
        return a.visits > b.visits;
    return a.last > b.last;
}

bool newer(const HistoryEntry& a, const HistoryEntry& b) { return a.last > b.last; }

// Keeps the best `limit` entries in `kept`, best first. A long history passes by with one
// comparison per entry: only an entry better than the worst kept one is copied.
template <typename Better>
void keepBest(std::vector<HistoryEntry>& kept, size_t limit, const HistoryEntry& entry, Better better)
{
    // Until the list is full every entry goes in. Once full, an entry that merely ties with the
    // worst is dropped, and back() is valid because both limits used here are above zero.
    if (kept.size() == limit && !better(entry, kept.back()))
        return;
    // The search relies on the list already being sorted by the same comparison. An equal entry
    // lands after those kept before it, so ties stay in order of arrival.
    auto at = std::upper_bound(kept.begin(), kept.end(), entry, better);
    kept.insert(at, entry);
    if (kept.size() > limit)
        kept.pop_back();
}

} // namespace

void VisitedLists::add(const HistoryEntry& entry)
{
    // A page recorded before its title arrived has nothing to show under its tile.
    if (entry.title.empty())
        return;
    keepBest(m_frequent, frequentLimit, entry, moreFrequent);
    // Nine are kept, 5 + 4: even if all four skipped frequent sites are among the newest, five
    // others remain to fill the list.
    keepBest(m_newest, recentLimit + recentSkipsFrequent, entry, newer);
}

std::vector<HistoryEntry> VisitedLists::recentlyVisited() const
{
    std::unordered_set<std::string> top;
    // The bound is the smaller of four and the list's size, so a short history is not read past
    // its end.
    for (size_t i = 0; i < std::min(recentSkipsFrequent, m_frequent.size()); ++i)
        top.insert(m_frequent[i].url);
    std::vector<HistoryEntry> recent;
    for (const auto& entry : m_newest) {
        if (recent.size() == recentLimit)
            break;
        if (!top.contains(entry.url))
            recent.push_back(entry);
    }
    return recent;
}

VisitedLists visitedLists(const History& history)
{
    VisitedLists lists;
    history.forEachEntry([&lists](const HistoryEntry& entry) { lists.add(entry); });
    return lists;
}

std::vector<PinnedTile> pinnedTiles(const Browser& window)
{
    std::vector<Tab*> tabs = window.favoriteTabs();
    std::vector<Tab*> pins = window.pinnedTabs();
    // Favorites come first, so when there are more than eight tabs it is the last pins that fall
    // away.
    tabs.insert(tabs.end(), pins.begin(), pins.end());
    std::vector<PinnedTile> tiles;
    for (Tab* tab : tabs) {
        if (tiles.size() == 8)
            break;
        const TabRecord& record = tab->record();
        tiles.push_back({record.id, record.customTitle ? *record.customTitle : tab->displayTitle(),
            record.homeURL ? *record.homeURL : record.url});
    }
    return tiles;
}

size_t frequentTileCount(bool hasPinnedTiles, size_t frequent)
{
    // With pinned tiles, 6 frequent sites give 4 tiles and 3 give 3.
    return std::min(frequent, hasPinnedTiles ? size_t(4) : size_t(8));
}

std::vector<Bookmark> startBookmarks(const std::vector<Bookmark>& tree)
{
    std::vector<Bookmark> links;
    for (const Bookmark* link : bookmarkLinks(tree)) {
        if (links.size() == startBookmarkLimit)
            break;
        links.push_back(*link);
    }
    return links;
}

std::vector<std::vector<Bookmark>> bookmarkRows(const std::vector<Bookmark>& links)
{
    std::vector<std::vector<Bookmark>> rows;
    // Seven links give rows of 3, 3 and 1. The min keeps the last row's end iterator from passing
    // the end of the list, and no links give no rows.
    for (size_t i = 0; i < links.size(); i += 3)
        rows.emplace_back(links.begin() + static_cast<std::ptrdiff_t>(i),
            links.begin() + static_cast<std::ptrdiff_t>(std::min(i + 3, links.size())));
    return rows;
}

bool showsStartTips(bool isPrivate, bool hasFrequent, bool hasPinnedTiles)
{
    return !isPrivate && !hasFrequent && !hasPinnedTiles;
}

StartSearchLook startSearchLook(bool aiAvailable, bool isPrivate, const std::string& engineName)
{
    StartSearchLook look;
    look.canAsk = aiAvailable && !isPrivate;
    look.text = look.canAsk ? "Search, enter an address, or ask" : "Search " + engineName + " or enter an address";
    look.symbol = look.canAsk ? "sparkle.magnifyingglass" : "magnifyingglass";
    return look;
}

std::string glanceTipText(const std::string& glanceModifier)
{
    // Any stored value other than "shift", an empty one included, gives the Alt text.
    return glanceModifier == "shift" ? "Shift-click any link" : "Alt-click any link";
}

std::optional<std::string> openableBookmarkURL(const Bookmark& bookmark)
{
    // An imported or synced bookmark can hold any text; a javascript: one would run in
    // whatever page is current.
    if (!bookmark.url || bookmark.url->empty() || isScriptAddress(*bookmark.url))
        return std::nullopt;
    return bookmark.url;
}

} // namespace vimek
