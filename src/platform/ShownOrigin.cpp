/*
 * Turns an address into the short text shown as its origin. Schemes without a site are answered
 * from the text alone; the rest go through GLib's parser, and scheme, host and port are then
 * reduced to what matters.
 */
#include "platform/ShownOrigin.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace vimek {

namespace {

using UriPtr = std::unique_ptr<GUri, decltype(&g_uri_unref)>;

// The -1 is also what GLib reports for an address without a port, so both cases skip the port
// below.
int defaultPort(const std::string& scheme)
{
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    return -1;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
    return out;
}

} // namespace

std::string shownOrigin(std::string_view address)
{
    std::string text(address);
    auto colon = text.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : lowered(text.substr(0, colon));
    // A blob address wraps the address of its maker, which is then judged by the same rules.
    if (scheme == "blob")
        return shownOrigin(std::string_view(text).substr(colon + 1));
    if (scheme == "data")
        return "data: page";
    if (scheme == "javascript")
        return "javascript: address";
    if (scheme == "about")
        return lowered(text.substr(0, text.find_first_of("?#")));
    UriPtr uri(g_uri_parse(text.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS), nullptr), g_uri_unref);
    if (!uri)
        return scheme.empty() ? std::string("unknown page") : scheme + ": page";
    const char* rawHost = g_uri_get_host(uri.get());
    std::string host = rawHost ? lowered(rawHost) : std::string();
    // Handled before the empty-host test, since local files usually have no host.
    if (scheme == "file") {
        const char* path = g_uri_get_path(uri.get());
        return "file://" + host + (path ? path : "");
    }
    if (host.empty())
        return scheme + ": page";
    if (host.starts_with("www."))
        host.erase(0, 4);
    // GLib returns an IPv6 host without its brackets; they go back on so that its colons stay
    // apart from the port's.
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    int port = g_uri_get_port(uri.get());
    if (port == defaultPort(scheme))
        port = -1;
    std::string shown = scheme == "https" ? host : scheme + "://" + host;
    if (port >= 0)
        shown += ":" + std::to_string(port);
    return shown;
}

} // namespace vimek
