/*
 * Small functions without state that prepare what the routing panel and its rule rows show.
 */
#include "sitetools/routing/RoutingPanelModel.h"

#include <algorithm>

namespace vimek {

std::string routingPanelPattern(const RoutingChoices& choices) { return routePatternForHost(choices.host); }

std::string trimmedRoutePattern(const std::string& typed)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto begin = std::find_if_not(typed.begin(), typed.end(), blank);
    // base() gives the position after the last character that isn't blank. In an all-blank string
    // it falls before begin, so the check below returns an empty string.
    auto end = std::find_if_not(typed.rbegin(), typed.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

std::vector<std::pair<Uuid, std::string>> routeSpaceChoices(const RoutingChoices& choices, const Uuid& ruleSpace)
{
    auto options = choices.spaces;
    bool known = std::any_of(options.begin(), options.end(), [&](const auto& s) { return s.first == ruleSpace; });
    // Adds exactly one entry, which RouteRuleRow detects by comparing list sizes.
    if (!known)
        options.emplace_back(ruleSpace, missingSpaceTitle);
    return options;
}

} // namespace vimek
