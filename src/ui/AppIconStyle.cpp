/*
 * Offers the icon styles as a list and turns a stored style id into drawing colours by comparing
 * strings.
 */
#include "ui/AppIconStyle.h"

namespace vimek {

const std::vector<AppIconStyle>& appIconStyles()
{
    // Built once, on the first call, so the returned reference stays valid.
    static const std::vector<AppIconStyle> styles = {
        {"iridescent", "Iridescent"},
        {"pearl", "Pearl"},
        {"cobalt", "Cobalt"},
    };
    return styles;
}

AppIconPalette appIconPalette(const std::string& style)
{
    if (style == "pearl") {
        return {Color::grey(0.17), Color::grey(0.05), 0, 0, 1, 1,
            {{0, Color::grey(1)}, {0.5, {0.96, 0.92, 0.98}}, {1, {0.93, 0.84, 0.92}}}, false, 0.12, 0.2};
    }
    if (style == "cobalt") {
        return {{0.30, 0.48, 1.00}, {0.08, 0.22, 0.79}, 0.5, 0, 0.5, 1,
            {{0, Color::grey(1)}, {1, {0.89, 0.91, 1.00}}}, false, 0.35, 0.35};
    }
    // A style added to the list needs its own branch above, or it draws with these colours and no
    // glow.
    return {{0.137, 0.137, 0.165}, {0.027, 0.027, 0.035}, 0.30, 0.28, 0.72, 0.72,
        {{0, {0.31, 0.64, 1.00}}, {0.36, {0.54, 0.42, 1.00}}, {0.68, {0.95, 0.40, 0.69}}, {1, {1.00, 0.68, 0.46}}},
        style == "iridescent", 0.35, 0.35};
}

} // namespace vimek
