#pragma once

#include "ui/Color.h"

#include <string>
#include <vector>

namespace vimek {

// One look of the application icon, stored by id in the `appIcon` setting.
struct AppIconStyle {
    std::string id;
    std::string name;
};

// The built-in styles in display order; "iridescent" is the default.
const std::vector<AppIconStyle>& appIconStyles();
inline constexpr const char* defaultAppIconStyle = "iridescent";

// The colours one style is drawn with. Ids not in the list (a value left by a later
// version, say) draw like "iridescent" but without its glow.
struct AppIconPalette {
    struct Stop {
        double offset;
        Color color;
    };
    Color plateTop;
    Color plateBottom;
    // The mark's gradient runs from (x0, y0) to (x1, y1), in fractions of the mark's frame.
    double x0, y0, x1, y1;
    std::vector<Stop> markStops;
    bool glow;
    double markShadowOpacity;
    double highlightOpacity;
};

AppIconPalette appIconPalette(const std::string& style);

} // namespace vimek
