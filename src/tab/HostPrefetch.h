#pragma once

#include <optional>
#include <set>
#include <string>

namespace vimek {

// Warms the system's name cache for hosts the user is about to visit (a hovered link): one
// background lookup per host, the answer thrown away. The set of hosts already looked up
// is forgotten whenever it grows past `maximumHosts`.
// The host of an absolute address; none when it has no host.
std::optional<std::string> hostOfAddress(const std::string& url);

class HostPrefetch {
public:
    static constexpr size_t maximumHosts = 500;

    static HostPrefetch& shared();

    // Whether a lookup was started.
    bool prefetch(const std::optional<std::string>& host);
    size_t size() const { return m_hosts.size(); }
    // Tests count lookups instead of making them.
    void setLookupForTesting(void (*lookup)(const std::string&)) { m_lookup = lookup; }

private:
    std::set<std::string> m_hosts;
    void (*m_lookup)(const std::string&) = nullptr;
};

} // namespace vimek
