/*
 * Decodes the update feed and judges what it says: compareVersions tells whether a version is
 * newer, and two address tests decide where a feed may be read from and which download may be
 * opened. The functions share no state and report a refusal through their return value.
 */
#include "app/UpdateFeed.h"

#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"

#include <gio/gio.h>
#include <glib.h>

#include <cctype>
#include <memory>

namespace vimek {

std::optional<UpdateFeed> decodeUpdateFeed(std::string_view body)
{
    auto j = json::parse(body);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    auto version = j.find("version");
    auto url = j.find("url");
    if (version == j.end() || !version->is_string() || url == j.end() || !url->is_string())
        return std::nullopt;
    UpdateFeed feed{version->get<std::string>(), url->get<std::string>(), std::nullopt};
    // Missing or null notes are fine, but notes of another type, such as a number, reject the
    // whole feed.
    if (auto notes = j.find("notes"); notes != j.end() && !notes->is_null()) {
        if (!notes->is_string())
            return std::nullopt;
        feed.notes = notes->get<std::string>();
    }
    return feed;
}

int compareVersions(std::string_view a, std::string_view b)
{
    // The cast matters: std::isdigit is undefined for a negative char.
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Takes the whole run of digits on each side. For "1.10" and "1.9" the runs are "10"
            // and "9", and two digits beat one.
            size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            // Leading zeros carry no value; then the longer run is the larger number.
            auto ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
            while (ra.size() > 1 && ra.front() == '0')
                ra.remove_prefix(1);
            while (rb.size() > 1 && rb.front() == '0')
                rb.remove_prefix(1);
            if (ra.size() != rb.size())
                return ra.size() < rb.size() ? -1 : 1;
            // The runs are equally long here, so text order is number order. Nothing is converted,
            // so a very long run can't overflow.
            if (int c = ra.compare(rb))
                return c < 0 ? -1 : 1;
            // Skips the full runs, leading zeros included, which makes "1.02" equal to "1.2".
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is the start of the other, up to leading zeros; the one with more left is newer, as
    // "1.2.0" is over "1.2".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

namespace {

struct UriFree {
    void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using UriPtr = std::unique_ptr<GUri, UriFree>;

UriPtr parseAddress(std::string_view address)
{
    // Copied because a string_view need not end in the null that g_uri_parse needs.
    std::string text(address);
    return UriPtr(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr));
}

bool isLoopbackHost(const char* host)
{
    if (!host)
        return false;
    if (g_ascii_strcasecmp(host, "localhost") == 0)
        return true;
    // Reads literal addresses only and looks no name up, so a name other than localhost fails even
    // if it points to this machine.
    GInetAddress* ip = g_inet_address_new_from_string(host);
    if (!ip)
        return false;
    bool loopback = g_inet_address_get_is_loopback(ip);
    g_object_unref(ip);
    return loopback;
}

} // namespace

std::optional<std::string> feedAddressProblem(std::string_view address)
{
    // An empty address and one that doesn't parse get the same message.
    auto uri = address.empty() ? nullptr : parseAddress(address);
    if (!uri)
        return noUpdateFeedMessage;
    const char* scheme = g_uri_get_scheme(uri.get());
    const char* host = g_uri_get_host(uri.get());
    if (g_ascii_strcasecmp(scheme, "https") == 0 && host && *host)
        return std::nullopt;
    if (g_ascii_strcasecmp(scheme, "http") == 0 && isLoopbackHost(host))
        return std::nullopt;
    return updateFeedNotHttpsMessage;
}

// Stricter than feedAddressProblem: plain http is refused even from this machine.
bool isDownloadAddress(std::string_view address)
{
    auto uri = parseAddress(address);
    if (!uri)
        return false;
    const char* host = g_uri_get_host(uri.get());
    return g_ascii_strcasecmp(g_uri_get_scheme(uri.get()), "https") == 0 && host && *host;
}

} // namespace vimek
