/*
 * Reads and writes search shortcuts as JSON, supplies a default list, and splits typed text into a
 * keyword and the words to search for.
 */
#include "tab/SiteShortcut.h"

#include "platform/Settings.h"

#include <glib.h>

namespace vimek {

// The three key names are the stored format, so they have to stay the same as those in fromJson.
void toJson(json::Json& j, const SiteShortcut& shortcut)
{
    json::put(j, "kw", shortcut.kw);
    json::put(j, "name", shortcut.name);
    json::put(j, "url", shortcut.url);
}

void fromJson(const json::Json& j, SiteShortcut& shortcut)
{
    json::require(j, "kw", shortcut.kw);
    json::require(j, "name", shortcut.name);
    json::require(j, "url", shortcut.url);
}

const std::vector<SiteShortcut>& builtInSiteShortcuts()
{
    static const std::vector<SiteShortcut> shortcuts = {
        {"yt", "YouTube", "https://www.youtube.com/results?search_query=%s"},
        {"gh", "GitHub", "https://github.com/search?q=%s"},
        {"w", "Wikipedia", "https://en.wikipedia.org/w/index.php?search=%s"},
        {"maps", "Maps", "https://maps.apple.com/?q=%s"},
        {"r", "Reddit", "https://www.reddit.com/search/?q=%s"},
        {"npm", "npm", "https://www.npmjs.com/search?q=%s"},
        {"mdn", "MDN", "https://developer.mozilla.org/en-US/search?q=%s"},
        {"a", "Amazon", "https://www.amazon.com/s?k=%s"},
        {"x", "X", "https://x.com/search?q=%s"},
    };
    return shortcuts;
}

std::vector<SiteShortcut> loadSiteShortcuts(Settings& settings)
{
    return loadDefaultsJSON<std::vector<SiteShortcut>>(settings, "siteShortcuts", builtInSiteShortcuts());
}

std::optional<SiteShortcutMatch> siteShortcutFor(std::string_view text, const std::vector<SiteShortcut>& shortcuts)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    size_t space = text.find(' ', start);
    // Both "yt" and "yt " end here, since nothing follows the space.
    if (space == std::string_view::npos || space + 1 >= text.size())
        return std::nullopt;

    std::string word(text.substr(start, space - start));
    // Just the typed word is lowered: "YT cats" finds "yt", while a stored keyword containing
    // capitals would not match.
    char* lowered = g_utf8_strdown(word.data(), static_cast<gssize>(word.size()));
    std::string keyword = lowered ? lowered : word;
    g_free(lowered);

    // List order decides between equal keywords. For "  yt cats" the start is 2 and the space 4,
    // giving the keyword "yt" and the rest "cats".
    for (const auto& shortcut : shortcuts) {
        if (shortcut.kw == keyword)
            return SiteShortcutMatch{shortcut, std::string(text.substr(space + 1))};
    }
    return std::nullopt;
}

} // namespace vimek
