#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// A colour in the sRGB space with straight (not premultiplied) alpha, each part 0…1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static constexpr Color grey(double white, double alpha = 1) { return Color{white, white, white, alpha}; }
    // "#RRGGBB" in either case; anything else gives no value.
    static std::optional<Color> parseHex(std::string_view text);

    // The same colour at `opacity` times its own alpha, as "colour at 30 %" means.
    constexpr Color opacity(double opacity) const { return Color{red, green, blue, alpha * opacity}; }
    // This colour laid over an opaque `below`: the colour the eye sees.
    Color over(const Color& below) const;

    // "#RRGGBB" (alpha is not written).
    std::string hex() const;
    // A CSS colour GTK's parser reads: "rgba(R,G,B,A)" with 0…255 channels.
    std::string css() const;

    friend bool operator==(const Color&, const Color&) = default;
};

// The contrast ratio of two opaque colours as the web's accessibility guidelines count it:
// 1 for the same colour, 21 for black on white; body text wants at least 4.5.
double contrastRatio(const Color& a, const Color& b);

// A number as CSS wants it: a point for the decimal separator whatever the user's locale,
// at most three decimals, no trailing zeros.
std::string cssNumber(double value);

} // namespace vimek
