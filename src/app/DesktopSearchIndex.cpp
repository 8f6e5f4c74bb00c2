/*
 * Holds the pages that the desktop's search can find and answers queries over them in memory.
 * Indexing gathers bookmarks first and Reading List items after them, then replaces the whole set
 * in one call. Searches return ids, which a linear scan turns back into items.
 */
#include "app/DesktopSearchIndex.h"

#include "library/Bookmark.h"
#include "library/Bookmarks.h"
#include "library/ReadingList.h"
#include "platform/Settings.h"

#include <glib.h>

#include <set>

namespace vimek {

namespace {

// GLib accepts only an absolute address here: "example.com" fails for lack of a scheme.
bool isURL(const std::string& text)
{
    return !text.empty() && g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr);
}

std::string folded(const std::string& text)
{
    char* lower = g_utf8_casefold(text.c_str(), -1);
    std::string result = lower ? lower : "";
    g_free(lower);
    return result;
}

} // namespace

DesktopSearchIndex& DesktopSearchIndex::shared()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static DesktopSearchIndex* index = new DesktopSearchIndex;
    return *index;
}

void DesktopSearchIndex::replace(std::vector<DesktopSearchItem> items)
{
    std::set<std::string> seen;
    m_items.clear();
    for (auto& item : items)
        if (seen.insert(item.id).second)
            m_items.push_back(std::move(item));
}

std::vector<std::string> DesktopSearchIndex::find(const std::vector<std::string>& terms) const
{
    std::vector<std::string> found;
    // Without this, an empty query would match every item.
    if (terms.empty())
        return found;
    std::vector<std::string> wanted;
    for (auto& term : terms)
        wanted.push_back(folded(term));
    for (auto& item : m_items) {
        // The line break keeps a term from matching across the join: title "ab" with address "cd"
        // does not match "bc".
        const std::string text = folded(item.title) + "\n" + folded(item.url);
        bool all = true;
        for (auto& term : wanted)
            all = all && text.find(term) != std::string::npos;
        if (all)
            found.push_back(item.id);
    }
    return found;
}

// The pointer is good only until the next replace, which clears the items.
const DesktopSearchItem* DesktopSearchIndex::item(const std::string& id) const
{
    for (auto& item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

void indexForSpotlight(
    const Settings& settings, const Bookmarks& bookmarks, const ReadingList& readingList, DesktopSearchIndex& index)
{
    if (!settings.boolValue("vimek.spotlight.enabled", true)) {
        index.replace({});
        return;
    }
    std::vector<DesktopSearchItem> items;
    std::vector<Bookmark> links;
    collectBookmarkLinks(bookmarks.items(), links);
    // Cut before the address check, so links that are no URL use up places too.
    if (links.size() > desktopSearchBookmarkLimit)
        links.resize(desktopSearchBookmarkLimit);
    for (auto& link : links) {
        const std::string url = link.url.value_or("");
        if (isURL(url))
            items.push_back({url, bookmarksSearchDomain, link.title, url});
    }
    const auto& reading = readingList.items();
    for (std::size_t i = 0; i < reading.size() && i < desktopSearchReadingListLimit; ++i)
        if (isURL(reading[i].url))
            items.push_back({reading[i].url, readingListSearchDomain, reading[i].title, reading[i].url});
    // Bookmarks were added first, so a page in both lists keeps its bookmark entry.
    index.replace(std::move(items));
}

} // namespace vimek
