/*
 * Steps through the table of zoom levels and words the toast that reports the result.
 */
#include "model/PageZoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vimek {

double steppedZoom(double current, int step)
{
    constexpr int count = static_cast<int>(std::size(zoomSteps));
    int g = 5; // 100 %
    for (int i = 0; i < count; ++i) {
        if (zoomSteps[i] >= current - 0.001) {
            g = i;
            break;
        }
    }
    // With g the first level not below the current zoom, 0.95 stepped in gives 1.0 and stepped out
    // 0.9. From 1.0 itself, stepping in must move one further, to 1.1.
    int index = g;
    if (step > 0)
        index = zoomSteps[g] <= current + 0.001 ? g + 1 : g;
    else if (step < 0)
        index = g - 1;
    return zoomSteps[std::clamp(index, 0, count - 1)];
}

std::string zoomToast(double zoom, const std::string& host)
{
    // The small epsilon keeps 1.1 × 100 from showing as 109.
    const auto percent = static_cast<long long>(std::trunc(zoom * 100 + 1e-9));
    return "Zoom " + std::to_string(percent) + "% on " + host;
}

} // namespace vimek
