/*
 * Turns "@name" mentions in a question into the titles of open tabs and puts those tabs into the
 * session's context. findMentions only locates the mentions; resolveMentions matches each one
 * against the window's tabs, calls includeTab for what it finds and gathers the rewrites, which
 * are applied once the search is over. A name that matches no tab stays in the text as typed.
 */
#include "ai/AISession.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/TextCase.h"
#include "tab/Tab.h"

#include <glib.h>

#include <memory>

namespace vimek {

namespace {

// For "see @git", start is 4, end is 8 and name is "git".
struct Mention {
    std::size_t start; // byte offset of the "@"
    std::size_t end; // byte offset after the name
    std::string name; // as typed
};

std::vector<Mention> findMentions(const std::string& text)
{
    // Compiled once and kept for later calls. GLib reports match positions in bytes, so they index
    // the std::string directly even after non-ASCII text.
    static GRegex* pattern = g_regex_new("@([\\p{L}\\p{N}._\\-]+)", G_REGEX_OPTIMIZE, GRegexMatchFlags(0), nullptr);
    std::vector<Mention> mentions;
    GMatchInfo* info = nullptr;
    g_regex_match_full(pattern, text.c_str(), static_cast<gssize>(text.size()), 0, GRegexMatchFlags(0), &info, nullptr);
    while (g_match_info_matches(info)) {
        int start = 0;
        int end = 0;
        int nameStart = 0;
        g_match_info_fetch_pos(info, 0, &start, &end);
        g_match_info_fetch_pos(info, 1, &nameStart, nullptr);
        mentions.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end),
            text.substr(static_cast<std::size_t>(nameStart), static_cast<std::size_t>(end - nameStart))});
        g_match_info_next(info, nullptr);
    }
    g_match_info_free(info);
    return mentions;
}

} // namespace

std::string AISession::resolveMentions(const std::string& text)
{
    auto* browser = window();
    if (!browser || text.find('@') == std::string::npos)
        return text;
    // Replacements are made at the places the mentions were found, last first, so that a
    // title written in never changes where the earlier mentions are, and "@git" never
    // rewrites the start of "@github".
    std::vector<std::pair<Mention, std::string>> replacements;
    for (const auto& mention : findMentions(text)) {
        const auto key = lowercased(mention.name);
        // These words take in the active space's web tabs; the word itself stays in the text, as
        // no replacement is recorded.
        if (key == "all" || key == "space" || key == "tabs") {
            for (const auto& tab : browser->tabs()) {
                if (tab->record().space == browser->activeSpaceID() && tab->record().url.starts_with("http"))
                    includeTab(*tab);
            }
            continue;
        }
        for (const auto& tab : browser->tabs()) {
            const auto title = tab->displayTitle();
            // The key is already lower case, so the title is lowered to match; the first tab that
            // fits ends the search.
            if (lowercased(title).find(key) == std::string::npos
                && siteKey(tab->record().url).find(key) == std::string::npos)
                continue;
            includeTab(*tab);
            replacements.emplace_back(mention, "\u201c" + title + "\u201d");
            break;
        }
    }
    auto result = text;
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
        result.replace(it->first.start, it->first.end - it->first.start, it->second);
    return result;
}

} // namespace vimek
