#pragma once

#include <string>

namespace vimek {

// A palette swatch is shown as chosen when the space's colour names it, in either case.
bool swatchSelected(const std::string& spaceColor, const std::string& paletteEntry);

// The stored text of a colour the user picked (components 0...1): "#RRGGBB".
std::string pickedColorText(double red, double green, double blue);

} // namespace vimek
