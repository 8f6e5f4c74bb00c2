/*
 * Picks the archived and recently closed tab records that match a search text, and words the rows
 * and the empty note. Both list functions put their candidates through archiveSearchMatches, which
 * compares case-folded text, and return copies in an order of their own. Nothing is kept between
 * calls, so each search reads the browser's lists afresh.
 */
#include "sidebar/ArchiveSearch.h"

#include "model/Browser.h"
#include "platform/HostNames.h"

#include <glib.h>

#include <memory>

namespace vimek {

namespace {

// Text folded for comparing without case, by the Unicode rules the desktop's locale uses.
std::string folded(const std::string& text)
{
    // GLib allocates the folded string, so g_free is its deleter. Folding can change the length
    // ("ß" becomes "ss"): the result serves for finding, not for positions in the original.
    std::unique_ptr<gchar, decltype(&g_free)> out(g_utf8_casefold(text.c_str(), static_cast<gssize>(text.size())), &g_free);
    return out ? std::string(out.get()) : text;
}

std::string nameOf(const TabRecord& record)
{
    return record.customTitle ? *record.customTitle : record.title;
}

} // namespace

bool archiveSearchMatches(const TabRecord& record, const std::string& query)
{
    if (query.empty())
        return true;
    std::string q = folded(query);
    return folded(nameOf(record)).find(q) != std::string::npos || folded(record.url).find(q) != std::string::npos;
}

std::vector<TabRecord> archivedMatches(const Browser& browser, const std::string& query)
{
    std::vector<TabRecord> out;
    const auto& archive = browser.archive();
    for (auto it = archive.rbegin(); it != archive.rend(); ++it)
        if (archiveSearchMatches(*it, query))
            out.push_back(*it);
    return out;
}

std::vector<TabRecord> recentlyClosedMatches(const Browser& browser, const std::string& query)
{
    std::vector<TabRecord> out;
    const auto& closed = browser.closed();
    // The cut comes before the matching: with 11 closed tabs, first is 3 and only indexes 3 to 10
    // are tested. The size check keeps the unsigned subtraction from wrapping when fewer than
    // eight are closed.
    size_t first = closed.size() > recentlyClosedShown ? closed.size() - recentlyClosedShown : 0;
    for (size_t i = first; i < closed.size(); ++i)
        if (archiveSearchMatches(closed[i], query))
            out.push_back(closed[i]);
    return out;
}

std::string archiveRowName(const TabRecord& record)
{
    if (record.customTitle)
        return *record.customTitle;
    if (!record.title.empty())
        return record.title;
    return displayHost(record.url);
}

std::string archiveRowLabel(const TabRecord& record) { return "Restore " + nameOf(record); }

std::string archiveEmptyNote(const std::string& query) { return query.empty() ? "Nothing archived yet" : "No match"; }

} // namespace vimek
