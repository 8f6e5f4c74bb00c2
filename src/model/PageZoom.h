#pragma once

#include <string>

namespace vimek {

// The zoom levels a page steps through, from 50 % to 300 %.
inline constexpr double zoomSteps[] = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The zoom one step in (`step` > 0) or out (`step` < 0) from `current`. A zoom between two
// levels goes to the nearer level in that direction; one beyond 300 % (set elsewhere) is
// taken as 100 %. The levels end at 50 % and 300 %.
double steppedZoom(double current, int step);

// "Zoom 110% on example.com": the whole-number percentage, cut, not rounded.
std::string zoomToast(double zoom, const std::string& host);

} // namespace vimek
