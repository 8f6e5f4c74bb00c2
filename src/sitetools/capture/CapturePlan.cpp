/*
 * Turns a page's measured size into a bounded image size and a drag into a rectangle. A measured
 * page goes from the script's answer through planFromMeasure to planFullCapture, which rejects
 * unusable sizes, clamps the points and then picks one scale that satisfies every limit. The
 * functions keep no state between calls.
 */
#include "sitetools/capture/CapturePlan.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace vimek {

int CapturePlan::pixelWidth() const { return static_cast<int>(std::trunc(width * scale)); }
int CapturePlan::pixelHeight() const { return static_cast<int>(std::trunc(height * scale)); }

std::optional<CapturePlan> planFullCapture(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return std::nullopt;
    CapturePlan plan;
    // The cap comes before the cast because converting a double beyond int's range is undefined.
    // Rounding up keeps a partial last point: 1280.4 becomes 1281.
    plan.width = std::max(1, static_cast<int>(std::ceil(std::min(width, 1e7))));
    plan.height = std::max(1, static_cast<int>(std::ceil(std::min(height, double(CapturePlan::maxHeight)))));
    const double w = plan.width;
    const double h = plan.height;
    // Height alone is not enough: a page 60,000 points wide would still ask for a
    // gigapixel bitmap. Both sides and the total are held to the budget.
    double scale = h <= 1 ? CapturePlan::maxScale : std::min(CapturePlan::maxScale, CapturePlan::maxPixelSide / h);
    // The smallest limit wins. For 1280 × 20000 the height allows 0.8, the width 12.5 and the
    // total about 1.58, so 0.8 gives 1024 × 16000 pixels.
    scale = std::min(scale, CapturePlan::maxPixelSide / w);
    scale = std::min(scale, std::sqrt(CapturePlan::maxPixels / (w * h)));
    plan.scale = scale;
    // The engine snapshots the whole document at one pixel per point, however long it is.
    plan.fromTiles = std::max(width, 1.0) * std::max(height, 1.0) > CapturePlan::maxPixels;
    return plan;
}

std::optional<CapturePlan> planFromMeasure(const std::optional<nlohmann::json>& answer)
{
    if (!answer || !answer->is_array() || answer->size() != 2 || !(*answer)[0].is_number() || !(*answer)[1].is_number())
        return std::nullopt;
    return planFullCapture((*answer)[0].get<double>(), (*answer)[1].get<double>());
}

const char* captureMeasureScript()
{
    return "[Math.max(document.documentElement.scrollWidth, innerWidth), Math.max(document.documentElement.scrollHeight, "
           "document.body ? document.body.scrollHeight : 0, innerHeight)]";
}

CaptureRect dragSelection(double startX, double startY, double endX, double endY, double boundsWidth, double boundsHeight)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    auto clampX = [&](double x) { return std::clamp(x, 0.0, std::max(0.0, boundsWidth)); };
    auto clampY = [&](double y) { return std::clamp(y, 0.0, std::max(0.0, boundsHeight)); };
    double x0 = clampX(startX), x1 = clampX(endX), y0 = clampY(startY), y1 = clampY(endY);
    // Any drag direction works: (50, 40) to (10, 90) gives x 10, y 40, width 40, height 50.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

bool selectionCaptures(const CaptureRect& rect) { return rect.width > 8 && rect.height > 8; }

std::string captureFileName(const std::string& isoDate, const std::string& localTime)
{
    std::string name = "Vimek Capture " + isoDate + "  " + localTime + ".png";
    std::replace(name.begin(), name.end(), ':', '.');
    return name;
}

} // namespace vimek
