#pragma once

#include "sitetools/routing/RouteRule.h"

#include <sigc++/signal.h>

#include <optional>
#include <vector>

namespace vimek {

class Settings;

// The routing rules of every window: one ordered list in the setting "airTrafficRules",
// written whole on every change. The first enabled rule whose space the window has and
// whose pattern matches wins.
class Routing {
public:
    explicit Routing(Settings& settings);

    const std::vector<RouteRule>& rules() const { return m_rules; }
    void setRules(std::vector<RouteRule> rules);
    sigc::signal<void()>& changed() { return m_changed; }

    // The space a link goes to in a window with `spaces`, or none. Rules that are off, or
    // whose space the window lacks, are passed over for the next one.
    std::optional<Uuid> spaceFor(const std::string& url, const std::vector<Uuid>& spaces) const;

    // Links to `host` will open in `space`: a rule at the front, replacing rules of exactly
    // that pattern. Returns the pattern, or none for an empty host.
    std::optional<std::string> addRuleForHost(const std::string& host, const Uuid& space);

private:
    Settings& m_settings;
    std::vector<RouteRule> m_rules;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
