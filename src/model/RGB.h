#pragma once

#include <string>
#include <string_view>

namespace vimek {

// A colour with components from 0 to 1. Spaces keep their colour as text; this turns it
// into a window tint and back.
struct RGB {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr unsigned fallback = 0xD8E4F4;

    // Never fails: unreadable text gives the fallback colour.
    static RGB parseHex(std::string_view text);
    // "#RRGGBB" in upper case. Components outside 0...1, or not numbers, are clamped first.
    std::string hex() const;

    enum class Scheme { Light, Dark };
    static RGB surfaceTint(std::string_view colorText, Scheme scheme);

    friend bool operator==(const RGB&, const RGB&) = default;
};

} // namespace vimek
