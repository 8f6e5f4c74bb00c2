#pragma once

#include "sitetools/routing/RouteRule.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

// What the routing panel offers, taken from the front window when the panel opens.
struct RoutingChoices {
    // The window's spaces in order, by id and name; empty without a window.
    std::vector<std::pair<Uuid, std::string>> spaces;
    // The current tab's host, for the add row; empty without one.
    std::string host;
    // The window's space, which the add row starts with.
    std::optional<Uuid> activeSpace;
};

// The add row's starting pattern: the host in lower case without one leading "www.".
std::string routingPanelPattern(const RoutingChoices& choices);

// A typed pattern trimmed of spaces and tabs; empty means nothing can be added.
std::string trimmedRoutePattern(const std::string& typed);

// The space choices of a rule's row: the window's spaces, and "Missing space" for the
// rule's own space when the window has no such space.
std::vector<std::pair<Uuid, std::string>> routeSpaceChoices(const RoutingChoices& choices, const Uuid& ruleSpace);

inline constexpr const char* missingSpaceTitle = "Missing space";

} // namespace vimek
