#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vimek {

// The tracker hosts named by the shipped content-blocking rules: every rule whose URL
// filter blocks one host and its subdomains over any scheme. Rules of any other shape
// block what they block but name no tracker.
class TrackerHosts {
public:
    TrackerHosts() = default;

    // The hosts of a rule file's text (the engine's JSON rule format). A file that does not
    // parse, or is not an array of rules, names none.
    static TrackerHosts fromRuleFile(std::string_view text);

    // Whether `host` or one of its parent domains is a tracker. A dotted host is looked up
    // whole and then without its first label while two labels remain, so a bare top-level
    // domain never counts; a host of one label counts only when it is listed itself.
    bool isTracker(std::string_view host) const;

    std::size_t size() const { return m_hosts.size(); }
    bool empty() const { return m_hosts.empty(); }

    // The URL filter that names `host` as a tracker, written the way the rule file has it.
    static std::string hostFilter(std::string_view host);

private:
    std::unordered_set<std::string> m_hosts;
};

// The domain a tracker host counts under: its last two labels in lower case.
std::string trackerDomain(std::string_view host);

} // namespace vimek
