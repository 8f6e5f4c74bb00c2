#include "window/SplitGeometry.h"

#include <algorithm>
#include <cmath>

namespace vimek {

double SplitGeometry::leftPaneWidth(double width, double ratio)
{
    return std::max(width - dividerWidth, 0.0) * ratio;
}

double SplitGeometry::dragRatio(double startRatio, double dx, double width)
{
    return std::clamp(startRatio + dx / std::max(width, 1.0), Browser::splitRatioMin, Browser::splitRatioMax);
}

double SplitGeometry::stepRatio(double ratio, int direction)
{
    return std::clamp(ratio + keyStep * direction, Browser::splitRatioMin, Browser::splitRatioMax);
}

std::string SplitGeometry::percentText(double ratio)
{
    // The nudge keeps a share reached by steps of 0.05 from reading one percent low, as
    // 0.57 × 100 would in binary.
    return std::to_string(static_cast<long long>(std::trunc(ratio * 100 + 1e-9))) + " percent";
}

Side SplitGeometry::dropSide(double x, double width)
{
    return width / 2 > x ? Side::Left : Side::Right;
}

} // namespace vimek
