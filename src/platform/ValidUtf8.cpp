/*
 * Copies text in runs of valid UTF-8, putting U+FFFD in place of each byte at which validation
 * stops.
 */
#include "platform/ValidUtf8.h"

#include <glib.h>

namespace vimek {

std::string validUTF8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const gchar* end = nullptr;
        if (g_utf8_validate_len(bytes.data(), bytes.size(), &end)) {
            out.append(bytes);
            break;
        }
        std::size_t good = static_cast<std::size_t>(end - bytes.data());
        out.append(bytes.substr(0, good)).append("\xEF\xBF\xBD");
        // One bad byte is skipped per round, so the loop ends.
        bytes.remove_prefix(good + 1);
    }
    return out;
}

} // namespace vimek
