#pragma once

#include "library/Bookmark.h"
#include "library/HistoryEntry.h"
#include "palette/Action.h"
#include "palette/PaletteItem.h"
#include "tab/SiteShortcut.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// How the palette searches each source for typed text and what each found candidate's row
// shows and does. Plain functions: the item builder decides which sources run.
using PaletteScore = std::int64_t;
using ScoredAction = std::pair<const Action*, PaletteScore>;
using ScoredBookmark = std::pair<const Bookmark*, PaletteScore>;
using SeenURLs = std::unordered_set<std::string>;

// What a row that opens `url` does when chosen: load it here, or in a new tab when asked.
std::function<void(bool)> openingURL(Browser& window, std::string url);

// The better of the title's and the address's score (the address 100 lower), 40 more for
// a tab of the active space.
PaletteScore scorePaletteTab(const Tab& tab, std::string_view query, const Browser& window);
// The better of the title's and the search words' score (the words 250 lower).
std::vector<ScoredAction> scorePaletteCommands(const std::vector<Action>& actions, std::string_view query);
std::vector<ScoredAction> keepMatchedCommands(std::vector<ScoredAction> scored);
std::vector<HistoryEntry> unseenHistory(std::vector<HistoryEntry> entries, const SeenURLs& seen);
std::vector<const Bookmark*> unseenBookmarks(const std::vector<const Bookmark*>& bookmarks, const SeenURLs& seen);
// The better of the title's and the address's score (the address 50 lower).
std::vector<ScoredBookmark> scorePaletteBookmarks(const std::vector<const Bookmark*>& bookmarks, std::string_view query);
std::vector<ScoredBookmark> keepMatchedBookmarks(std::vector<ScoredBookmark> scored);
// The suggestions that differ from the query when case is ignored.
std::vector<std::string> distinctSuggestions(const std::vector<std::string>& suggestions, std::string_view query);
// Shortcuts whose keyword is the lower-cased query or whose name starts with it.
std::vector<SiteShortcut> matchingSiteShortcuts(const std::vector<SiteShortcut>& shortcuts, std::string_view query);
// Highest score first; equal scores keep their order.
template <typename Pair>
void sortByScore(std::vector<Pair>& pairs)
{
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.second > b.second; });
}

PaletteItem paletteTabRow(const Tab& tab, Browser& window);
PaletteItem paletteCommandRow(const Action& action);
PaletteItem paletteHistoryRow(const HistoryEntry& entry, Browser& window);
PaletteItem paletteBookmarkRow(const Bookmark& bookmark, Browser& window);
PaletteItem paletteSuggestionRow(const std::string& suggestion, Browser& window);
PaletteItem siteShortcutRow(const SiteShortcut& shortcut);

// The lower-cased text (Unicode case folding of letters only).
std::string lowerCased(std::string_view text);

} // namespace vimek
