/*
 * Finds a store id in free text and builds the download address for it.
 */
#include "downloads/extensions/StoreLink.h"

namespace vimek {

std::optional<std::string> storeIdIn(std::string_view text)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        run = (text[i] >= 'a' && text[i] <= 'p') ? run + 1 : 0;
        // The first 32 letters of a longer run are taken.
        if (run == 32)
            return std::string(text.substr(i + 1 - 32, 32));
    }
    return std::nullopt;
}

std::string storeDownloadURL(const std::string& origin, const std::string& id)
{
    // The value of x is itself a query, so its = and & are escaped.
    return origin + "/service/update2/crx?response=redirect&prodversion=138.0&acceptformat=crx2,crx3&x=id%3D" + id
        + "%26uc";
}

} // namespace vimek
