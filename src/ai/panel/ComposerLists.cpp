#include "ai/panel/ComposerLists.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/TextCase.h"
#include "tab/Tab.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace vimek {

namespace {

constexpr std::size_t tabSuggestionLimit = 6;

std::vector<std::string> splitAtSpaces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto space = text.find(' ', start);
        pieces.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            return pieces;
        start = space + 1;
    }
}

bool isWebTab(const Tab& tab)
{
    return tab.record().url.starts_with("http");
}

bool contains(const std::vector<Tab*>& tabs, const Tab* tab)
{
    return std::find(tabs.begin(), tabs.end(), tab) != tabs.end();
}

} // namespace

std::optional<std::string> mentionQuery(const std::string& input)
{
    const auto pieces = splitAtSpaces(input);
    const auto& last = pieces.back();
    if (!last.starts_with("@"))
        return std::nullopt;
    return lowercased(last.substr(1));
}

std::vector<Tab*> tabSuggestions(const Browser& window, const std::vector<Tab*>& included, const std::string& query)
{
    std::vector<Tab*> found;
    for (const auto& tab : window.tabs()) {
        if (found.size() == tabSuggestionLimit)
            break;
        if (!isWebTab(*tab) || contains(included, tab.get()))
            continue;
        if (query.empty() || lowercased(tab->displayTitle()).find(query) != std::string::npos
            || displayHost(tab->record().url).find(query) != std::string::npos)
            found.push_back(tab.get());
    }
    return found;
}

std::vector<AISkill> skillSuggestions(Settings& settings, const std::string& input)
{
    if (!input.starts_with("/") || input.find(' ') != std::string::npos)
        return {};
    const auto word = lowercased(input.substr(1));
    std::vector<AISkill> found;
    for (auto& skill : allSkills(settings)) {
        if (lowercased(skill.name).starts_with(word))
            found.push_back(std::move(skill));
    }
    if (std::string_view("remember").starts_with(word))
        found.push_back({"remember", "Save a fact about you for later (Memory)"});
    return found;
}

std::string dropMentionToken(const std::string& input)
{
    auto pieces = splitAtSpaces(input);
    if (pieces.back().starts_with("@"))
        pieces.pop_back();
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        joined += (i ? " " : "") + pieces[i];
    return joined;
}

std::vector<Tab*> addMenuTabs(const Browser& window, const std::vector<Tab*>& included)
{
    std::vector<Tab*> found;
    for (const auto& tab : window.tabs()) {
        if (found.size() == addMenuLimit)
            break;
        if (isWebTab(*tab) && !contains(included, tab.get()))
            found.push_back(tab.get());
    }
    return found;
}

} // namespace vimek
