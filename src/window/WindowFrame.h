#pragma once

#include "platform/JsonCodec.h"

#include <optional>

namespace vimek {

class Settings;

// The size of the first ordinary window of a run, kept between runs so the browser opens
// as the user left it. The desktop places windows itself, so only the size and whether
// the window was maximized are kept.
struct WindowFrame {
    static constexpr const char* settingsKey = "VimekMain";
    static constexpr int defaultWidth = 1320;
    static constexpr int defaultHeight = 860;
    static constexpr int minimumWidth = 560;
    static constexpr int minimumHeight = 400;

    int width = defaultWidth;
    int height = defaultHeight;
    bool maximized = false;

    // The saved frame, held to the window's minimum and a sane maximum; none when nothing
    // usable was saved.
    static std::optional<WindowFrame> load(Settings& settings);
    void save(Settings& settings) const;
    // The same frame held within a screen of that size (and not below the minimum): a size
    // the window was pushed to past the screen is neither kept nor brought back.
    WindowFrame within(int screenWidth, int screenHeight) const;

    bool operator==(const WindowFrame&) const = default;
};

void toJson(json::Json& j, const WindowFrame& frame);
void fromJson(const json::Json& j, WindowFrame& frame);

} // namespace vimek
