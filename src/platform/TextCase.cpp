/*
 * Three ways to drop letter case, bytewise for ASCII and through GLib for the rest of Unicode.
 */
#include "platform/TextCase.h"

#include <glib.h>

#include <memory>

namespace vimek {

std::string asciiLowered(std::string text)
{
    for (auto& c : text)
        c = g_ascii_tolower(c);
    return text;
}

std::string lowercased(std::string_view text)
{
    std::unique_ptr<gchar, decltype(&g_free)> down(g_utf8_strdown(text.data(), static_cast<gssize>(text.size())), g_free);
    return down.get();
}

// Folding goes further than lowering: “ß” becomes “ss”, so the result can differ in length.
std::string casefolded(std::string_view text)
{
    std::unique_ptr<gchar, decltype(&g_free)> folded(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())), g_free);
    return folded ? std::string(folded.get()) : std::string(text);
}

} // namespace vimek
