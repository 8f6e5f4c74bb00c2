/*
 * Parses an address with GLib and looks up the port it names in a sorted table, for http and https
 * alone. An address that does not parse counts as unrestricted.
 */
#include "tab/RestrictedPorts.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace vimek {

namespace {

// The ports the web's fetching rules block for web addresses, in order.
constexpr std::array<int, 82> blockedPorts = {1, 7, 9, 11, 13, 15, 17, 19, 20, 21, 22, 23, 25, 37, 42, 43, 53, 69, 77,
    79, 87, 95, 101, 102, 103, 104, 109, 110, 111, 113, 115, 117, 119, 123, 135, 137, 139, 143, 161, 179, 389, 427,
    465, 512, 513, 514, 515, 526, 530, 531, 532, 540, 548, 554, 556, 563, 587, 601, 636, 989, 990, 993, 995, 1719,
    1720, 1723, 2049, 3659, 4045, 4190, 5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6679, 6697, 10080};

} // namespace

bool usesRestrictedPort(const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return false;
    const char* scheme = g_uri_get_scheme(uri);
    int port = g_uri_get_port(uri);
    // The scheme string belongs to uri, so the comparison has to finish before the unref.
    bool web = scheme && (std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
    g_uri_unref(uri);
    // The port is -1 when the address names none. The binary search relies on the table staying in
    // ascending order.
    return web && port > 0 && std::binary_search(blockedPorts.begin(), blockedPorts.end(), port);
}

} // namespace vimek
