#include "model/RGB.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace vimek {

RGB RGB::parseHex(std::string_view text)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::string digits;
    for (char c : text)
        if (c != '#')
            digits += c;
    std::uint64_t value = fallback;
    std::string_view rest = digits;
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    bool ok = !rest.empty();
    std::uint64_t parsed = 0;
    for (char c : rest) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else {
            ok = false;
            break;
        }
        parsed = parsed * 16 + d;
        if (parsed > 0xFFFFFFFFULL) {
            ok = false;
            break;
        }
    }
    if (ok)
        value = parsed;
    return RGB{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

std::string RGB::hex() const
{
    // Pickers and files never give components outside 0...1, but a NaN or an overflow here
    // would be undefined behaviour in the integer conversion, so clamp first.
    auto component = [](double v) {
        if (!std::isfinite(v) || v < 0)
            v = std::isnan(v) || v < 0 ? 0 : 1;
        if (v > 1)
            v = 1;
        return static_cast<int>(v * 255);
    };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", component(r), component(g), component(b));
    return buffer;
}

RGB RGB::surfaceTint(std::string_view colorText, Scheme scheme)
{
    RGB c = parseHex(colorText);
    RGB base;
    double weight;
    if (scheme == Scheme::Dark) {
        base = {0.102, 0.098, 0.094};
        weight = 0.16;
    } else {
        double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        weight = luminance > 0.72 ? 0.92 : 0.34;
        base = {0.984, 0.98, 0.973};
    }
    return RGB{base.r + (c.r - base.r) * weight, base.g + (c.g - base.g) * weight, base.b + (c.b - base.b) * weight};
}

} // namespace vimek
