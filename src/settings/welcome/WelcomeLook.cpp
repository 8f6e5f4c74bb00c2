/*
 * Blends colours channel by channel in straight lines, without clamping.
 */
#include "settings/welcome/WelcomeLook.h"

namespace vimek {

RGB welcomeTint(std::string_view color)
{
    constexpr RGB base{0.984, 0.98, 0.973};
    RGB c = RGB::parseHex(color);
    double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    // `f` is the share of the colour kept: black has luminance 0, keeps 0.34 and comes out near
    // 0.65 a channel.
    double f = luminance > 0.72 ? 0.92 : 0.34;
    return {base.r + f * (c.r - base.r), base.g + f * (c.g - base.g), base.b + f * (c.b - base.b)};
}

RGB mixColors(const RGB& from, const RGB& to, double t)
{
    return {from.r + t * (to.r - from.r), from.g + t * (to.g - from.g), from.b + t * (to.b - from.b)};
}

} // namespace vimek
