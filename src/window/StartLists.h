#pragma once

#include "library/Bookmark.h"
#include "library/HistoryEntry.h"
#include "platform/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class History;

// What the start page lists: the window's favorites and pins, the sites visited most and
// lately, and the user's bookmarks. Worked out afresh each time the page is drawn.

// The visited sites of the start page, from one walk over the history: entries still
// without a title never show.
class VisitedLists {
public:
    static constexpr size_t frequentLimit = 8;
    static constexpr size_t recentLimit = 5;
    // The frequent sites that the recent list leaves out, whatever number of tiles shows.
    static constexpr size_t recentSkipsFrequent = 4;

    void add(const HistoryEntry& entry);

    // Most visited first; equal counts by their last visit, the newer first. At most 8.
    const std::vector<HistoryEntry>& frequentlyVisited() const { return m_frequent; }
    // Newest first, leaving out the first four frequent sites. At most 5.
    std::vector<HistoryEntry> recentlyVisited() const;

private:
    std::vector<HistoryEntry> m_frequent;
    // Enough of the newest entries to fill the list after the frequent ones are taken out.
    std::vector<HistoryEntry> m_newest;
};

VisitedLists visitedLists(const History& history);

// One tile of "Favorites and pins".
struct PinnedTile {
    Uuid tab;
    std::string title;
    std::string url;
    friend bool operator==(const PinnedTile&, const PinnedTile&) = default;
};

// The active space's favorites, then its pins, at most 8: a renamed tab under the name it
// was given, a pin under the address it comes back to.
std::vector<PinnedTile> pinnedTiles(const Browser& window);

// The tiles "Frequently visited" shows: 4 under a row of favorites and pins, else 8.
size_t frequentTileCount(bool hasPinnedTiles, size_t frequent);

// The bookmark links of the start page, in tree order, at most 12.
std::vector<Bookmark> startBookmarks(const std::vector<Bookmark>& tree);
inline constexpr size_t startBookmarkLimit = 12;

// Consecutive rows of three in the given order; the last row holds what is left.
std::vector<std::vector<Bookmark>> bookmarkRows(const std::vector<Bookmark>& links);

// The getting-started tips show only in an ordinary window with nothing to list yet.
bool showsStartTips(bool isPrivate, bool hasFrequent, bool hasPinnedTiles);

// The search button's text. A private window never offers asking.
struct StartSearchLook {
    bool canAsk = false;
    std::string text;
    std::string symbol;
};
StartSearchLook startSearchLook(bool aiAvailable, bool isPrivate, const std::string& engineName);

// "Shift-click any link" or "Alt-click any link", by the stored modifier of a glance.
std::string glanceTipText(const std::string& glanceModifier);

// The address a bookmark opens, or none: folders and javascript: links open nothing.
std::optional<std::string> openableBookmarkURL(const Bookmark& bookmark);

} // namespace vimek
