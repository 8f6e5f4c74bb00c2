#include "app/RenderingChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vimek {

bool isSoftwareGLRenderer(std::string_view glRenderer)
{
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Mesa's CPU drivers: llvmpipe (the usual one), softpipe, and the old swrast, which
    // calls itself "Software Rasterizer". zink on llvmpipe names llvmpipe too.
    constexpr std::array<std::string_view, 4> software{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(software.begin(), software.end(), [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RenderingChoice chooseRendering(std::optional<std::string_view> userRenderer, std::optional<std::string_view> glRenderer)
{
    RenderingChoice choice;
    // Without GL, or with GL drawn on the CPU, the engine's GL compositing costs each web
    // view tens of megabytes and buys no speed.
    choice.softwarePages = !glRenderer || isSoftwareGLRenderer(*glRenderer);
    // The toolkit's GL renderer on a CPU rasteriser costs the browser process about 100 MB
    // and draws no faster than cairo does. Without GL at all the toolkit would fall back to
    // cairo by itself, after a message that GL failed: it is asked for cairo at once. A
    // renderer the user named is always kept.
    bool userChose = userRenderer && !userRenderer->empty();
    if ((!glRenderer || isSoftwareGLRenderer(*glRenderer)) && !userChose)
        choice.toolkitRenderer = "cairo";
    return choice;
}

bool hasGraphicsDevice(const std::filesystem::path& dev)
{
    std::error_code error;
    if (std::filesystem::exists(dev / "nvidia0", error))
        return true;
    for (std::filesystem::directory_iterator it(dev / "dri", error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with("renderD"))
            return true;
    return false;
}

} // namespace vimek
