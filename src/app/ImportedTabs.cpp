/*
 * Screens tab addresses and space colours that come from outside files before the browser takes
 * them over.
 */
#include "app/ImportedTabs.h"

#include "model/Browser.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

bool importableTabAddress(const std::string& url)
{
    // Eleven characters are the length of "about:blank"; the size check below then refuses longer
    // text that merely begins that way, such as "about:blank#x".
    std::string lower = url.substr(0, 11);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
    return lower.starts_with("http://") || lower.starts_with("https://") || (lower == "about:blank" && url.size() == 11);
}

std::string importedSpaceColor(const std::string& color, size_t position)
{
    bool hex = color.size() == 7 && color[0] == '#'
        && std::all_of(color.begin() + 1, color.end(), [](unsigned char c) { return g_ascii_isxdigit(c); });
    if (hex)
        return color;
    const auto& palette = Browser::spacePalette();
    return palette[position % palette.size()];
}

} // namespace vimek
