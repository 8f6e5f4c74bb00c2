/*
 * Reads colours from hex text, blends them, writes them back as text for hex or CSS, and measures
 * contrast. Both writers round through the same helper, so they agree on each channel.
 */
#include "ui/Color.h"

#include "platform/HexDigit.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>

namespace vimek {

namespace {

int channel(double value)
{
    // Clamped before scaling, so a part of 1.2 gives 255 and never a third hex digit; 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

std::optional<Color> Color::parseHex(std::string_view text)
{
    // The length is checked first, so each index used below exists; "#FFF" gives no value.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        int high = hexDigitValue(text[1 + 2 * i]);
        int low = hexDigitValue(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = (high * 16 + low) / 255.0;
    }
    return Color{parts[0], parts[1], parts[2], 1};
}

Color Color::over(const Color& below) const
{
    // White at alpha 0.25 over black gives 0.25 in each channel. The alpha of `below` is not read.
    auto mix = [this](double top, double bottom) { return top * alpha + bottom * (1 - alpha); };
    return Color{mix(red, below.red), mix(green, below.green), mix(blue, below.blue), 1};
}

std::string Color::hex() const
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(red), channel(green), channel(blue));
    return text;
}

std::string Color::css() const
{
    return "rgba(" + std::to_string(channel(red)) + "," + std::to_string(channel(green)) + ","
        + std::to_string(channel(blue)) + "," + cssNumber(std::clamp(alpha, 0.0, 1.0)) + ")";
}

double contrastRatio(const Color& a, const Color& b)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto luminance = [&](const Color& c) {
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the argument order irrelevant; white and black give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string cssNumber(double value)
{
    // printf would follow LC_NUMERIC, which GTK sets from the user's locale; a decimal
    // comma would make the whole stylesheet unreadable.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, std::round(value * 1000.0) / 1000.0,
        std::chars_format::fixed, 3);
    // A number too long for the buffer becomes "0".
    if (error != std::errc())
        return "0";
    std::string out(text, end);
    // Three decimals are always written, so this stops at the point at the latest: 100 goes from
    // "100.000" to "100." and keeps its own zeros.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    // A tiny negative such as -0.0001 rounds to minus zero and arrives here as "-0".
    if (out == "-0")
        out = "0";
    return out;
}

} // namespace vimek
