/*
 * Cuts known tracking parameters out of an address by slicing its text, not by rebuilding it from
 * the parsed URI. The query is split at "&", each name is decoded and looked up in lower case, and
 * the surviving slices are joined between the unchanged head and fragment. The slices are views
 * into the caller's string, so that string must stay unchanged until the result is built.
 */
#include "tab/TrackingParams.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace vimek {

namespace {

constexpr std::array<std::string_view, 22> trackingParameterNames = {
    "fbclid", "gclid", "dclid", "gbraid", "wbraid", "msclkid", "mc_cid", "mc_eid",
    "igshid", "yclid", "twclid", "ttclid", "_hsenc", "_hsmi", "mkt_tok", "oly_anon_id",
    "oly_enc_id", "vero_id", "si", "ref_src", "s_cid", "spm",
};

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
    return out;
}

// A parameter name as the server reads it: percent escapes and "+" decoded.
std::string decodedName(std::string_view raw)
{
    std::string name(raw);
    // This has to come before unescaping: an escaped plus ("%2B") then decodes to a real "+" and
    // is not turned into a space.
    std::replace(name.begin(), name.end(), '+', ' ');
    std::unique_ptr<char, decltype(&g_free)> unescaped(g_uri_unescape_string(name.c_str(), nullptr), g_free);
    // A malformed escape such as "%zz" gives null; the name is then compared undecoded.
    return unescaped ? std::string(unescaped.get()) : name;
}

} // namespace

bool isTrackingParameterName(std::string_view name)
{
    auto n = lowered(name);
    if (n.starts_with("utm_"))
        return true;
    return std::find(trackingParameterNames.begin(), trackingParameterNames.end(), n) != trackingParameterNames.end();
}

std::optional<std::string> stripTrackingParams(const std::string& address)
{
    // Work on the text itself so that everything that is kept stays byte for byte as the
    // page wrote it; the URI parser only tells us the host.
    GError* error = nullptr;
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED, &error), g_uri_unref);
    if (!uri) {
        g_clear_error(&error);
        return std::nullopt;
    }
    const char* hostText = g_uri_get_host(uri.get());
    std::string host = hostText ? hostText : "";

    auto queryStart = address.find('?');
    if (queryStart == std::string::npos)
        return std::nullopt;
    auto fragmentStart = address.find('#');
    // A "?" behind the "#" belongs to the fragment, as in "/#/list?utm_source=x", so there is no
    // query to strip.
    if (fragmentStart != std::string::npos && fragmentStart < queryStart)
        return std::nullopt;
    auto queryEnd = fragmentStart == std::string::npos ? address.size() : fragmentStart;
    std::string_view query(address.data() + queryStart + 1, queryEnd - queryStart - 1);
    if (query.empty())
        return std::nullopt;

    std::vector<std::string_view> items;
    // With "<=", a trailing "&" still yields a last empty item: "a=1&" gives "a=1" and "". Empty
    // items are kept, so the separators survive the join.
    for (size_t from = 0; from <= query.size();) {
        auto amp = query.find('&', from);
        if (amp == std::string_view::npos)
            amp = query.size();
        items.push_back(query.substr(from, amp - from));
        from = amp + 1;
    }

    bool sharesAreTracked = host.find("youtube") != std::string::npos || host.find("spotify") != std::string::npos;
    std::vector<std::string_view> kept;
    for (auto item : items) {
        auto name = decodedName(item.substr(0, item.find('=')));
        bool tracking = isTrackingParameterName(name);
        if (tracking && lowered(name) == "si" && !sharesAreTracked)
            tracking = false;
        if (!tracking)
            kept.push_back(item);
    }
    // Items are only ever dropped, so equal counts mean nothing was removed.
    if (kept.size() == items.size())
        return std::nullopt;

    std::string result = address.substr(0, queryStart);
    if (!kept.empty()) {
        result += '?';
        for (size_t i = 0; i < kept.size(); ++i) {
            if (i)
                result += '&';
            result += kept[i];
        }
    }
    // Without a fragment queryEnd is the address length and this appends nothing.
    // "/p?utm_source=x&id=5#top" becomes "/p?id=5#top".
    result += address.substr(queryEnd);
    return result;
}

} // namespace vimek
