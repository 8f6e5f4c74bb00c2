#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace vimek {

// How a whole page becomes one image: the part of the page taken (points from the top
// left), and the scale from points to pixels. Very long or very wide pages are captured at
// a lower resolution rather than asking for a bitmap without bound.
struct CapturePlan {
    int width = 0;  // points
    int height = 0; // points
    double scale = 2;
    int pixelWidth() const;
    int pixelHeight() const;
    // The engine's snapshot of the whole document, at one pixel per point, would pass the
    // pixel budget: the image is put together from snapshots of the visible area instead.
    bool fromTiles = false;

    static constexpr int maxHeight = 30000;       // points taken of a long page
    static constexpr int maxPixelSide = 16000;    // pixels of either side of the image
    static constexpr double maxPixels = 64e6;     // pixels of the image, and of one snapshot
    static constexpr double maxScale = 2;
};

// The plan for a page that measures `width` × `height` points; none when the page gave no
// usable size.
std::optional<CapturePlan> planFullCapture(double width, double height);
// The plan from the measuring script's answer, [width, height].
std::optional<CapturePlan> planFromMeasure(const std::optional<nlohmann::json>& answer);
// The script that measures the page's whole content.
const char* captureMeasureScript();

// A rectangle in the page area's points.
struct CaptureRect {
    double x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const CaptureRect&, const CaptureRect&) = default;
};
// The selection of a drag from `start` to `end` over an area `boundsWidth` × `boundsHeight`,
// both points kept inside it.
CaptureRect dragSelection(double startX, double startY, double endX, double endY, double boundsWidth, double boundsHeight);
// Only a drag larger than 8 points each way captures; a smaller one is a slip.
bool selectionCaptures(const CaptureRect& rect);

// The name a saved capture proposes: "Vimek Capture 2026-01-05  3.04 PM.png" (the date,
// two spaces, the local time as the locale writes it, ":" made ".").
std::string captureFileName(const std::string& isoDate, const std::string& localTime);

} // namespace vimek
