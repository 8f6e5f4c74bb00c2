/*
 * Holds the section table and the search words, and answers title lookups and filtering from them.
 * The id ties the two together: settingsSectionMatches uses a section's id to fetch its words.
 * Both tables are built on first use and handed out by reference, so callers share one copy that
 * lasts between calls.
 */
#include "settings/SettingsSections.h"
#include "platform/TextCase.h"

#include <glib.h>

#include <map>
#include <memory>

namespace vimek {

namespace {

// Only the haystack is folded here; the needle must arrive already casefolded, or a capital in it
// would never match. This lets the caller fold it once for both of its searches.
bool containsFolded(const std::string& haystack, const std::string& needle)
{
    return casefolded(haystack).find(needle) != std::string::npos;
}

} // namespace

const std::vector<SettingsSection>& settingsSections()
{
    // An id changed here must change in settingsKeywords too, otherwise the section silently loses
    // its search words and is found by title alone.
    static const std::vector<SettingsSection> table = {
        {"general", "General", "gearshape"},
        {"look", "Look", "paintpalette"},
        {"tabs", "Tabs", "rectangle.stack"},
        {"spaces", "Spaces", "square.stack"},
        {"glance", "Glance", "eye"},
        {"search", "Search", "magnifyingglass"},
        {"privacy", "Privacy", "hand.raised"},
        {"sites", "Sites", "globe"},
        {"passwords", "Passwords", "key"},
        {"bookmarks", "Bookmarks", "book"},
        {"downloads", "Downloads", "arrow.down.circle"},
        {"extensions", "Extensions", "puzzlepiece.extension"},
        {"ai", "AI", "sparkles"},
        {"features", "Integrations", "laptopcomputer.and.iphone"},
        {"developer", "Developer & AI agents", "chevron.left.forwardslash.chevron.right"},
        {"shortcuts", "Shortcuts", "command"},
        {"about", "About", "info.circle"},
    };
    return table;
}

const std::string& settingsKeywords(const std::string& id)
{
    // Made on first use and only read afterwards; a function-local static is built once
    // even when two callers race.
    static const std::map<std::string, std::string> words = {
        {"general", "default browser restore quit window links other apps new tab homepage start page"},
        {"look", "appearance dark light theme material glass liquid translucent vibrancy column width fold compact "
                 "letters favicons radius corner top side"},
        {"tabs", "sleep memory close archive archived video float position next end goes back"},
        {"spaces", "air traffic control routing rules links open in space profile sign-ins colour color icon"},
        {"sites", "boost boosts css style dark page font text size cookie banners javascript hidden elements per site"},
        {"glance", "peek preview option shift click"},
        {"privacy", "ads block trackers https cookies data history permissions clean links utm clear"},
        {"search", "engine google duckduckgo kagi suggestions shortcuts keywords"},
        {"ai", "ai assistant model api key openai anthropic claude gemini ollama openrouter agent summarize ask skills "
               "vision screenshot base url bearer"},
        {"developer", "inspector user agent javascript mcp agents claude cursor ai automation token"},
        {"passwords", "keychain keyring login autofill touch id csv"},
        {"bookmarks", "bar folders import export reading list spotlight"},
        {"features", "integrations little vimek quick window hotkey global shortcut handoff spotlight iphone"},
    };
    // The function returns a reference, so a miss needs a string that outlives the call.
    // Downloads, extensions, shortcuts and about have no entry above and end up here.
    static const std::string none;
    auto it = words.find(id);
    return it == words.end() ? none : it->second;
}

bool settingsSectionMatches(const SettingsSection& section, std::string_view filter)
{
    if (filter.empty())
        return true;
    const std::string needle = casefolded(filter);
    // Title and words are searched separately, as plain substrings rather than whole words. "ads"
    // therefore lists Privacy through its words and Downloads through its title, while "utm clear"
    // finds Privacy but "clear utm" doesn't, because the order of the words counts.
    return containsFolded(section.title, needle) || containsFolded(settingsKeywords(section.id), needle);
}

std::string settingsSectionTitle(const std::string& id)
{
    // Ids are compared exactly, letter case included.
    for (const auto& section : settingsSections())
        if (section.id == id)
            return section.title;
    return {};
}

} // namespace vimek
