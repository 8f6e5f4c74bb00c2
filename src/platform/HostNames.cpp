/*
 * Takes hosts out of addresses, for display and as keys, and tests a host against a domain.
 * siteKey() passes the result of displayHost() through siteKeyOfHost(), so text that displayHost()
 * refuses gives an empty key.
 */
#include "platform/HostNames.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace vimek {

namespace {

std::string dropWWW(std::string host)
{
    if (host.starts_with("www."))
        host.erase(0, 4);
    return host;
}

} // namespace

std::string displayHost(std::string_view address)
{
    // An address with white space or control characters in it is not an address at all;
    // GUri would quietly percent-encode them.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return {};
    std::string text(address);
    GUri* uri = g_uri_parse(text.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS), nullptr);
    if (!uri)
        return {};
    const char* host = g_uri_get_host(uri);
    std::string result = host ? host : "";
    g_uri_unref(uri);
    return dropWWW(std::move(result));
}

std::string siteKeyOfHost(std::string_view host)
{
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return dropWWW(std::move(lower));
}

std::string siteKey(std::string_view address) { return siteKeyOfHost(displayHost(address)); }

bool hostInDomain(std::string_view host, std::string_view domain)
{
    if (domain.empty() || host.size() < domain.size())
        return false;
    const auto tail = host.substr(host.size() - domain.size());
    if (g_ascii_strncasecmp(tail.data(), domain.data(), domain.size()) != 0)
        return false;
    // A longer host needs a dot just before the tail: "m.youtube.com" has one at 13 - 11 - 1 = 1,
    // while "notyoutube.com" has a "t" at 14 - 11 - 1 = 2.
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

} // namespace vimek
