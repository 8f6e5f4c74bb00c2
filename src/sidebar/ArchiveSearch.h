#pragma once

#include "tab/TabRecord.h"

#include <string>
#include <vector>

namespace vimek {

class Browser;

// What the archive panel lists and finds. A record matches an empty search, or one that its
// name (custom title, else title) or its address contains, whatever the case of either.
bool archiveSearchMatches(const TabRecord& record, const std::string& query);

// The window's archived tabs that match, newest first.
std::vector<TabRecord> archivedMatches(const Browser& browser, const std::string& query);
// The last eight closed tabs that match, oldest of them first. Older closed tabs are
// neither shown nor searched.
std::vector<TabRecord> recentlyClosedMatches(const Browser& browser, const std::string& query);
inline constexpr size_t recentlyClosedShown = 8;

// A row's name: the custom title, else the title, else the site.
std::string archiveRowName(const TabRecord& record);
// What a screen reader says for a row: "Restore " and the custom title, else the title.
std::string archiveRowLabel(const TabRecord& record);
// The note of an empty list: nothing archived at all, or nothing that matches.
std::string archiveEmptyNote(const std::string& query);

} // namespace vimek
