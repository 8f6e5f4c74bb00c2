/*
 * Scores tabs, commands and bookmarks against typed text, filters the candidates of the other
 * sources, and turns what is left into palette rows. Scoring and dropping misses are separate
 * steps: a scorer returns a pair for every candidate, and the keep functions then remove scores of
 * zero or less. The scored pairs point into the caller's data, while the finished rows copy what
 * they need. Rows that act on a window hold it as a raw pointer, so the window must outlive them.
 */
#include "palette/CandidateSearch.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "tab/MatchScore.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

// Empty text also takes the ASCII path, so the GLib call below gets at least one byte.
std::string lowerCased(std::string_view text)
{
    // Addresses and most titles are plain ASCII, lowered here byte by byte; only other
    // text takes the Unicode path.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    // The length is passed because a string_view need not end in a null byte. GLib allocates the
    // result, so it is copied into a string and then freed.
    char* lowered = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    std::string out = lowered ? lowered : std::string(text);
    g_free(lowered);
    return out;
}

// With a title score of 120 and an address score of 200, the address counts as 100 and the title
// wins with 120; in the active space the tab ends at 160.
PaletteScore scorePaletteTab(const Tab& tab, std::string_view query, const Browser& window)
{
    PaletteScore t = matchScore(query, tab.displayTitle());
    PaletteScore u = matchScore(query, tab.record().url) - 100;
    PaletteScore score = std::max(t, u);
    // The bonus only ranks tabs that match: added to a miss it would make every tab of the
    // active space match any text.
    if (score > 0 && tab.record().space == window.activeSpaceID())
        score += 40;
    return score;
}

std::vector<ScoredAction> scorePaletteCommands(const std::vector<Action>& actions, std::string_view query)
{
    std::vector<ScoredAction> scored;
    scored.reserve(actions.size());
    for (const auto& action : actions) {
        PaletteScore title = matchScore(query, action.title);
        PaletteScore words = matchScore(query, action.words) - 250;
        // The pair points into `actions`, so that vector must stay alive and unchanged in size
        // while the scores are in use. Misses are kept here: a title score of 0 and a words score
        // of 300 give 50, which survives keepMatchedCommands, while 250 for the words gives 0,
        // which does not.
        scored.emplace_back(&action, std::max(title, words));
    }
    return scored;
}

std::vector<ScoredAction> keepMatchedCommands(std::vector<ScoredAction> scored)
{
    std::erase_if(scored, [](const ScoredAction& pair) { return pair.second <= 0; });
    return scored;
}

std::vector<HistoryEntry> unseenHistory(std::vector<HistoryEntry> entries, const SeenURLs& seen)
{
    // Addresses are compared as exact strings, so two spellings of one page count as different.
    std::erase_if(entries, [&](const HistoryEntry& entry) { return seen.contains(entry.url); });
    return entries;
}

std::vector<const Bookmark*> unseenBookmarks(const std::vector<const Bookmark*>& bookmarks, const SeenURLs& seen)
{
    std::vector<const Bookmark*> kept;
    kept.reserve(bookmarks.size());
    for (const Bookmark* bookmark : bookmarks) {
        if (!seen.contains(bookmark->url.value_or("")))
            kept.push_back(bookmark);
    }
    return kept;
}

std::vector<ScoredBookmark> scorePaletteBookmarks(const std::vector<const Bookmark*>& bookmarks, std::string_view query)
{
    std::vector<ScoredBookmark> scored;
    scored.reserve(bookmarks.size());
    for (const Bookmark* bookmark : bookmarks) {
        PaletteScore title = matchScore(query, bookmark->title);
        PaletteScore url = matchScore(query, bookmark->url.value_or("")) - 50;
        scored.emplace_back(bookmark, std::max(title, url));
    }
    return scored;
}

std::vector<ScoredBookmark> keepMatchedBookmarks(std::vector<ScoredBookmark> scored)
{
    std::erase_if(scored, [](const ScoredBookmark& pair) { return pair.second <= 0; });
    return scored;
}

std::vector<std::string> distinctSuggestions(const std::vector<std::string>& suggestions, std::string_view query)
{
    std::string lowered = lowerCased(query);
    std::vector<std::string> kept;
    for (const auto& suggestion : suggestions) {
        // Whole texts are compared: for "cats" the suggestion "Cats" goes and "cats food" stays.
        // Suggestions that repeat one another are not merged.
        if (lowerCased(suggestion) != lowered)
            kept.push_back(suggestion);
    }
    return kept;
}

std::vector<SiteShortcut> matchingSiteShortcuts(const std::vector<SiteShortcut>& shortcuts, std::string_view query)
{
    std::string lowered = lowerCased(query);
    std::vector<SiteShortcut> found;
    for (const auto& shortcut : shortcuts) {
        // The keyword has to match in full, the name only at its start: "ma" finds a shortcut
        // named "Maps", but not one whose keyword is "map" and whose name starts otherwise. An
        // empty query is the start of every name, so it returns the whole list.
        if (shortcut.kw == lowered || lowerCased(shortcut.name).starts_with(lowered))
            found.push_back(shortcut);
    }
    return found;
}

PaletteItem paletteTabRow(const Tab& tab, Browser& window)
{
    const TabRecord& record = tab.record();
    std::string sub;
    if (record.space == window.activeSpaceID()) {
        // Tabs of the active space are told apart by host; a tab elsewhere shows its space's name,
        // or nothing when that space is not in the window's list.
        sub = displayHost(record.url);
    } else {
        auto space = std::find_if(window.spaces().begin(), window.spaces().end(),
            [&](const Space& s) { return s.id == record.space; });
        if (space != window.spaces().end())
            sub = space->name;
    }
    // The row keeps the tab's id, not a reference, because the tab may close while the row is
    // shown; the lookup then finds nothing and choosing the row does nothing.
    Uuid id = record.id;
    Browser* b = &window;
    return PaletteItem{"t:" + id.string(), std::nullopt, PaletteIcon{"", false, id}, tab.displayTitle(), sub, "",
        [b, id](bool) {
            if (Tab* t = b->tab(id))
                b->selectTab(*t);
        }};
}

PaletteItem paletteCommandRow(const Action& action)
{
    // The function is copied, so the row does not depend on the action list. It is tested before
    // the call because calling an empty std::function throws.
    return PaletteItem{"a:" + action.id, std::nullopt, PaletteIcon{action.icon}, action.title, action.sub, action.keys,
        [run = action.run](bool) {
            if (run)
                run();
        }};
}

std::function<void(bool)> openingURL(Browser& window, std::string url)
{
    Browser* b = &window;
    return [b, url = std::move(url)](bool newTab) { b->openURL(url, newTab ? NewTab::Yes : NewTab::No); };
}

PaletteItem paletteHistoryRow(const HistoryEntry& entry, Browser& window)
{
    return PaletteItem{"h:" + entry.url, entry.url, PaletteIcon{"clock"}, entry.title.empty() ? entry.url : entry.title,
        displayHost(entry.url), "", openingURL(window, entry.url)};
}

PaletteItem paletteBookmarkRow(const Bookmark& bookmark, Browser& window)
{
    std::string url = bookmark.url.value_or("");
    return PaletteItem{"b:" + bookmark.id.string(), bookmark.url, PaletteIcon{"star"}, bookmark.title,
        displayHost(url), "", openingURL(window, url)};
}

PaletteItem paletteSuggestionRow(const std::string& suggestion, Browser& window)
{
    // The suggestion's text itself is handed to openURL, through the same closure that address
    // rows use.
    return PaletteItem{"s:" + suggestion, std::nullopt, PaletteIcon{"magnifyingglass"}, suggestion, "", "",
        openingURL(window, suggestion)};
}

PaletteItem siteShortcutRow(const SiteShortcut& shortcut)
{
    // Choosing it is the palette's: the keyword goes into the field.
    return PaletteItem{"sc:" + shortcut.kw, std::nullopt, PaletteIcon{"magnifyingglass.circle"}, "Search " + shortcut.name,
        "Type “" + shortcut.kw + " …” or press Tab", "", [](bool) {}};
}

} // namespace vimek
