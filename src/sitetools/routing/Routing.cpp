/*
 * Keeps the ordered rule list in memory and in one setting, and picks the space for a link. Every
 * change goes through setRules(), which replaces the list, tells listeners and then stores it.
 */
#include "sitetools/routing/Routing.h"

#include "platform/Settings.h"

#include <algorithm>

namespace vimek {

namespace {

constexpr const char* rulesKey = "airTrafficRules";

} // namespace

Routing::Routing(Settings& settings)
    : m_settings(settings)
{
    // Unreadable rules start an empty list; the next change writes over them.
    if (auto stored = m_settings.value(rulesKey))
        if (auto rules = json::decodeValue<std::vector<RouteRule>>(*stored))
            m_rules = std::move(*rules);
}

void Routing::setRules(std::vector<RouteRule> rules)
{
    m_rules = std::move(rules);
    // Listeners run before the setting is written, so they have to read rules() to see the new
    // list.
    m_changed.emit();
    m_settings.set(rulesKey, json::encodeValue(m_rules));
}

std::optional<Uuid> Routing::spaceFor(const std::string& url, const std::vector<Uuid>& spaces) const
{
    for (const auto& rule : m_rules) {
        if (!rule.on || std::find(spaces.begin(), spaces.end(), rule.space) == spaces.end())
            continue;
        if (routePatternMatches(rule.pattern, url))
            return rule.space;
    }
    return std::nullopt;
}

std::optional<std::string> Routing::addRuleForHost(const std::string& host, const Uuid& space)
{
    std::string pattern = routePatternForHost(host);
    if (pattern.empty())
        return std::nullopt;
    auto rules = m_rules;
    std::erase_if(rules, [&](const RouteRule& r) { return r.pattern == pattern; });
    rules.insert(rules.begin(), RouteRule{Uuid::random(), pattern, space, true});
    setRules(std::move(rules));
    return pattern;
}

} // namespace vimek
