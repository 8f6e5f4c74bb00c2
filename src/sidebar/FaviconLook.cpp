#include "sidebar/FaviconLook.h"

#include "platform/HostNames.h"

#include <glib.h>

namespace vimek {

double siteHue(const std::string& host)
{
    if (host.empty() || !g_utf8_validate(host.c_str(), static_cast<gssize>(host.size()), nullptr))
        return 0;
    unsigned long h = 0;
    // Reducing at each step keeps h below 360, so the sum can't overflow and the result stays
    // under 1: "ab" goes 97, then (97 * 31 + 98) % 360 = 225, which gives 0.625.
    for (const char* p = host.c_str(); *p; p = g_utf8_next_char(p))
        h = (h * 31 + g_utf8_get_char(p)) % 360;
    return static_cast<double>(h) / 360.0;
}

FaviconLetter faviconLetter(const std::string& url, const std::string& displayTitle)
{
    FaviconLetter look;
    std::string host = displayHost(url);
    for (size_t at; (at = host.find("www.")) != std::string::npos;)
        host.erase(at, 4);
    look.host = host;
    look.hue = siteHue(host);
    const std::string& source = host.empty() ? displayTitle : host;
    if (source.empty() || !g_utf8_validate(source.c_str(), static_cast<gssize>(source.size()), nullptr))
        return look;
    gunichar c = g_unichar_toupper(g_utf8_get_char(source.c_str()));
    char buffer[8] = {};
    g_unichar_to_utf8(c, buffer);
    look.letter = buffer;
    look.isLetter = g_unichar_isalpha(c);
    return look;
}

} // namespace vimek
