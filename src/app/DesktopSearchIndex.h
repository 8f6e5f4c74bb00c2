#pragma once

#include <string>
#include <vector>

namespace vimek {

class Bookmarks;
class ReadingList;
class Settings;

// One page the desktop's search can find: a bookmark or a Reading List item. Its id is
// its address as stored, so two bookmarks of one page are one item.
struct DesktopSearchItem {
    std::string id;
    std::string domain;
    std::string title;
    std::string url;
    friend bool operator==(const DesktopSearchItem&, const DesktopSearchItem&) = default;
};

inline constexpr const char* bookmarksSearchDomain = "org.vimek.Browser.bookmarks";
inline constexpr const char* readingListSearchDomain = "org.vimek.Browser.reading-list";

// The pages the desktop's search provider answers from. History is never in it.
class DesktopSearchIndex {
public:
    static DesktopSearchIndex& shared();

    const std::vector<DesktopSearchItem>& items() const { return m_items; }
    // Replaces every item (none: empties the index); of items with one id, the first stays.
    void replace(std::vector<DesktopSearchItem> items);
    // The ids of the items whose title or address holds every term, ignoring case, in
    // index order.
    std::vector<std::string> find(const std::vector<std::string>& terms) const;
    const DesktopSearchItem* item(const std::string& id) const;

private:
    std::vector<DesktopSearchItem> m_items;
};

inline constexpr std::size_t desktopSearchBookmarkLimit = 2000;
inline constexpr std::size_t desktopSearchReadingListLimit = 500;

// Fills the index from the bookmark links (depth first, the first 2000) and the Reading
// List (the first 500), leaving out addresses that are no URL; with the setting
// vimek.spotlight.enabled off it empties the index instead.
void indexForSpotlight(
    const Settings& settings, const Bookmarks& bookmarks, const ReadingList& readingList, DesktopSearchIndex& index);

} // namespace vimek
