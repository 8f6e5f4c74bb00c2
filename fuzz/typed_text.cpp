// What the user types or pastes in the address field: it becomes a valid address that
// runs no script, or nothing.

#include "FuzzSupport.h"

#include "tab/TypedText.h"

#include <glib.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string typed(vimek::fuzz::text(data, size));
    vimek::TypedTextOptions options;
    options.searchTemplate = "https://search.test/?q=%s";
    auto url = vimek::urlForInput(typed, options);
    if (!url)
        return 0;
    if (vimek::isScriptAddress(*url))
        vimek::fuzz::fail("typed text became a script address", *url);
    if (!g_uri_is_valid(url->c_str(), G_URI_FLAGS_ENCODED, nullptr))
        vimek::fuzz::fail("typed text became an invalid address", *url);
    return 0;
}
