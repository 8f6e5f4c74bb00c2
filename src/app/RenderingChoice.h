#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// How the browser draws, chosen once at start-up from what the machine's GL can do.
struct RenderingChoice {
    // Web views draw without the engine's GL compositing.
    bool softwarePages = false;
    // The toolkit renderer to ask for, or none to leave the toolkit (or the user) to choose.
    std::optional<std::string> toolkitRenderer;
};

// Whether a GL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool isSoftwareGLRenderer(std::string_view glRenderer);

// `userRenderer` is the renderer the user named in the toolkit's own variable (GSK_RENDERER),
// if any; `glRenderer` is the renderer string of a GL context made on the display, or none
// when no GL context could be made.
RenderingChoice chooseRendering(std::optional<std::string_view> userRenderer, std::optional<std::string_view> glRenderer);

// Whether the device folder `dev` holds a graphics device a GL driver can draw on: a DRM
// render node (dri/renderD*) or NVIDIA's own device (nvidia0, which its driver uses without
// DRM). Without one, any GL the display offers is a CPU rasteriser.
bool hasGraphicsDevice(const std::filesystem::path& dev = "/dev");

} // namespace vimek
