/*
 * Stores the window's size and maximized state in the settings and reads them back. load rejects
 * unusable sizes and raises small ones to the minimum, while within fits a frame to a given
 * screen.
 */
#include "window/WindowFrame.h"

#include "platform/Settings.h"

#include <algorithm>

namespace vimek {

namespace {

// Larger than any screen; a hand-edited or damaged value beyond it is not a frame.
constexpr int largestSide = 16384;

} // namespace

void toJson(json::Json& j, const WindowFrame& frame)
{
    json::put(j, "width", frame.width);
    json::put(j, "height", frame.height);
    json::put(j, "maximized", frame.maximized);
}

void fromJson(const json::Json& j, WindowFrame& frame)
{
    json::require(j, "width", frame.width);
    json::require(j, "height", frame.height);
    std::optional<bool> maximized;
    json::optional(j, "maximized", maximized);
    frame.maximized = maximized.value_or(false);
}

std::optional<WindowFrame> WindowFrame::load(Settings& settings)
{
    auto stored = settings.value(settingsKey);
    if (!stored)
        return std::nullopt;
    auto frame = json::decodeValue<WindowFrame>(*stored);
    // This test has to precede the raising below, which would turn a negative width into a valid
    // 560. One bad side discards the whole frame.
    if (!frame || frame->width <= 0 || frame->height <= 0 || frame->width > largestSide || frame->height > largestSide)
        return std::nullopt;
    frame->width = std::max(frame->width, minimumWidth);
    frame->height = std::max(frame->height, minimumHeight);
    return *frame;
}

WindowFrame WindowFrame::within(int screenWidth, int screenHeight) const
{
    // The minimum is applied last and so wins over the screen: a width of 1320 on a screen 500
    // wide gives 560. A screen side of zero or less leaves that side as it was.
    WindowFrame fitted = *this;
    if (screenWidth > 0)
        fitted.width = std::max(std::min(width, screenWidth), minimumWidth);
    if (screenHeight > 0)
        fitted.height = std::max(std::min(height, screenHeight), minimumHeight);
    return fitted;
}

void WindowFrame::save(Settings& settings) const { settings.set(settingsKey, json::encodeValue(*this)); }

} // namespace vimek
