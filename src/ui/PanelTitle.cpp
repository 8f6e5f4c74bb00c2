/*
 * Takes a panel title apart for its header and picks the header's symbol. The separator is the one
 * panelEntry puts before a site's name, so both must use the same text.
 */
#include "ui/PanelTitle.h"

#include <array>
#include <utility>

namespace vimek {

PanelTitle splitPanelTitle(const std::string& title)
{
    static const std::string separator = " \u00B7 ";
    auto first = title.find(separator);
    if (first == std::string::npos)
        return {title, std::nullopt};
    auto rest = first + separator.size();
    auto second = title.find(separator, rest);
    // "A · B · C" gives "A" and "B"; without a second separator the subtitle runs to the end.
    return {title.substr(0, first), title.substr(rest, second == std::string::npos ? std::string::npos : second - rest)};
}

std::string symbolForTitlePrefix(const std::string& title)
{
    static const std::array<std::pair<const char*, const char*>, 5> table = {{
        {"Boost", "bolt.fill"},
        {"Privacy", "shield.lefthalf.filled"},
        {"Air Traffic", "arrow.triangle.branch"},
        {"Downloads", "arrow.down"},
        {"Permissions", "lock.shield"},
    }};
    // The first matching row wins, and the comparison is case-sensitive.
    for (const auto& [prefix, symbol] : table) {
        if (title.starts_with(prefix))
            return symbol;
    }
    return "square.on.square";
}

} // namespace vimek
