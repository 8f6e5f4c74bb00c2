/*
 * Checks and stores the keyword shortcuts, and supplies the choices and texts for the search
 * settings. Both add and remove load the list, change that copy and write it back whole under
 * "siteShortcuts", so no list is held between calls. The outcome of add is a code that
 * shortcutAddMessage turns into words. The engine choices and the suggestions hint both draw on
 * Engine::all().
 */
#include "settings/SearchSettings.h"

#include "palette/SearchSuggestions.h"
#include "platform/Settings.h"
#include "sitetools/search/Engine.h"

#include <algorithm>
#include <cctype>

namespace vimek {

SearchSettings::SearchSettings(Settings& settings)
    : m_settings(settings)
{
}

std::vector<SiteShortcut> SearchSettings::shortcuts() const
{
    return loadSiteShortcuts(m_settings);
}

ShortcutAdd SearchSettings::add(const std::string& keyword, const std::string& name, const std::string& url)
{
    auto first = keyword.find_first_not_of(" \t");
    if (first == std::string::npos)
        return ShortcutAdd::NoKeyword;
    auto last = keyword.find_last_not_of(" \t");
    // Both positions are inclusive, hence the + 1: "  YT " has first 2 and last 3, so two
    // characters are kept and then lower-cased to "yt".
    std::string kw = keyword.substr(first, last - first + 1);
    // Taking each byte as unsigned char matters for non-ASCII keywords: std::tolower is undefined
    // for negative values other than EOF.
    std::transform(kw.begin(), kw.end(), kw.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!url.starts_with("https://"))
        return ShortcutAdd::NotHttps;
    if (url.find("%s") == std::string::npos)
        return ShortcutAdd::NoPlaceholder;
    auto list = loadSiteShortcuts(m_settings);
    // Dropping every entry with this keyword before appending leaves exactly one, even if the
    // stored list held duplicates.
    std::erase_if(list, [&](const SiteShortcut& s) { return s.kw == kw; });
    list.push_back({kw, name.empty() ? kw : name, url});
    saveDefaultsJSON(m_settings, "siteShortcuts", list);
    return ShortcutAdd::Added;
}

std::string shortcutAddMessage(ShortcutAdd result)
{
    switch (result) {
    case ShortcutAdd::Added:
        return {};
    case ShortcutAdd::NoKeyword:
        return "Type a keyword for the shortcut.";
    case ShortcutAdd::NotHttps:
        return "The address must start with https://.";
    case ShortcutAdd::NoPlaceholder:
        return "Put %s in the address where your search words go.";
    }
    return {};
}

void SearchSettings::remove(const std::string& keyword)
{
    auto list = loadSiteShortcuts(m_settings);
    // The comparison is exact, without the trimming and lower-casing of add, so pass the keyword
    // as stored.
    std::erase_if(list, [&](const SiteShortcut& s) { return s.kw == keyword; });
    saveDefaultsJSON(m_settings, "siteShortcuts", list);
}

std::string SearchSettings::suggestionsHint() const
{
    // The engine is held while its service id, a view into it, is compared.
    const Engine current = Engine::current(m_settings);
    auto service = suggestionServiceID(current.id);
    // Stays in use when no listed engine has the service's id.
    std::string name = "DuckDuckGo";
    for (const auto& engine : Engine::all())
        if (engine.id == service)
            name = engine.name;
    return "What you type is sent to " + name + " as you type, to suggest searches. Never in private windows.";
}

const ChoiceOptions<std::string>& SearchSettings::engineChoices()
{
    static const ChoiceOptions<std::string> choices = [] {
        ChoiceOptions<std::string> c;
        for (const auto& engine : Engine::all())
            c.options.emplace_back(engine.id, engine.name);
        return c;
    }();
    return choices;
}

std::string SearchSettings::shortcutsNote()
{
    return "Type a keyword and a space to search a site: “yt lo-fi”, “gh gtkmm”.";
}

} // namespace vimek
