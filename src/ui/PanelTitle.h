#pragma once

#include <optional>
#include <string>

namespace vimek {

// A floating panel's title as its header shows it: "Permissions · example.com" is the
// title "Permissions" over the subtitle "example.com"; pieces after the second are not
// shown.
struct PanelTitle {
    std::string title;
    std::optional<std::string> subtitle;
};

PanelTitle splitPanelTitle(const std::string& title);

// The symbol of a panel's header by the start of its whole title; "square.on.square"
// when no known prefix matches.
std::string symbolForTitlePrefix(const std::string& title);

} // namespace vimek
