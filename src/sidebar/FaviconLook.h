#pragma once

#include <optional>
#include <string>

namespace vimek {

class Tab;

// What a tab's site icon shows when no picture is drawn, or when the user prefers letters:
// the first letter of its site on a tile whose colour is fixed per host, so one site looks
// the same in every window and every run.
struct FaviconLetter {
    // The display host without any "www.".
    std::string host;
    // The first character of the host (or, without one, of the title), upper-cased, as
    // UTF-8; no value when that text is empty.
    std::optional<std::string> letter;
    // Whether the letter is a letter at all; digits and signs get the globe instead.
    bool isLetter = false;
    // 0...1 around the colour wheel.
    double hue = 0;
};

FaviconLetter faviconLetter(const std::string& url, const std::string& displayTitle);
double siteHue(const std::string& host);

} // namespace vimek
