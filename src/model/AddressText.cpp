#include "model/AddressText.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

std::optional<std::string> absoluteAddress(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // GUri would quietly percent-encode white space; such text was never an address.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    std::string owned(text);
    GUri* uri = g_uri_parse(owned.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS), nullptr);
    if (!uri)
        return std::nullopt;
    g_uri_unref(uri);
    return owned;
}

} // namespace vimek
