#include "model/RGB.h"

#include "platform/HexDigit.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace vimek {

namespace {

// The space separators trimmed from a colour text: a tab, or a character of Unicode's Zs
// category, in UTF-8. Line breaks are not among them: a colour text with a line break at
// an end is unreadable.
constexpr std::string_view spaceSeparators[] = {" ", "\t", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002",
    "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};

enum class End { Front, Back };

// The length of the separator at that end of the text, or 0.
size_t spaceAt(std::string_view text, End end)
{
    for (std::string_view s : spaceSeparators)
        if (end == End::Back ? text.ends_with(s) : text.starts_with(s))
            return s.size();
    return 0;
}

std::optional<std::uint32_t> readHex(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
        if (value > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    // An unsigned number may carry a minus sign only when it is zero.
    if (negative && value != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

RGB RGB::parseHex(std::string_view text)
{
    while (size_t n = spaceAt(text, End::Front))
        text.remove_prefix(n);
    while (size_t n = spaceAt(text, End::Back))
        text.remove_suffix(n);
    std::string digits;
    for (char c : text)
        if (c != '#')
            digits += c;
    std::uint32_t value = readHex(digits).value_or(fallback);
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
