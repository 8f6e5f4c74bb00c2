#include "tab/LinkReach.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace vimek {

namespace {

struct Place {
    std::string scheme;
    std::string host;
    int port = -1;
};

Place placeOf(const std::string& address)
{
    Place place;
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(
        g_uri_parse(address.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS), nullptr), g_uri_unref);
    if (!uri) {
        // A data: or javascript: address with spaces in it still has its scheme.
        auto colon = address.find(':');
        if (colon != std::string::npos)
            place.scheme = address.substr(0, colon);
    } else {
        if (const char* scheme = g_uri_get_scheme(uri.get()))
            place.scheme = scheme;
        if (const char* host = g_uri_get_host(uri.get()))
            place.host = host;
        place.port = g_uri_get_port(uri.get());
    }
    std::transform(place.scheme.begin(), place.scheme.end(), place.scheme.begin(),
        [](unsigned char c) { return g_ascii_tolower(c); });
    std::transform(place.host.begin(), place.host.end(), place.host.begin(),
        [](unsigned char c) { return g_ascii_tolower(c); });
    return place;
}

bool sameOrigin(const Place& a, const Place& b)
{
    return !a.host.empty() && a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

} // namespace

bool pageMayOpen(const std::string& pageURL, const std::string& link)
{
    // Leading white space and control characters are dropped by the engine's own parser,
    // so " javascript:" is still a script; anything of the kind is refused here.
    if (link.empty() || std::any_of(link.begin(), link.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return false;
    Place target = placeOf(link);
    Place page = placeOf(pageURL);
    if (target.scheme == "http" || target.scheme == "https")
        return !target.host.empty();
    if (target.scheme == "about")
        return g_ascii_strcasecmp(link.c_str(), "about:blank") == 0;
    if (target.scheme == "blob")
        return sameOrigin(placeOf(link.substr(5)), page);
    if (target.scheme == "file")
        return page.scheme == "file";
    if (target.scheme == "vimek-extension")
        return sameOrigin(target, page);
    return false;
}

} // namespace vimek
