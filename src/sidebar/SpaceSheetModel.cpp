/*
 * Compares and writes space colours as text.
 */
#include "sidebar/SpaceSheetModel.h"

#include "model/RGB.h"

#include <algorithm>
#include <cctype>

namespace vimek {

bool swatchSelected(const std::string& spaceColor, const std::string& paletteEntry)
{
    // Only the space's colour is upper-cased, so palette entries must be written in capitals:
    // "#ff8800" matches "#FF8800".
    std::string upper = spaceColor;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper == paletteEntry;
}

std::string pickedColorText(double red, double green, double blue) { return RGB{red, green, blue}.hex(); }

} // namespace vimek
