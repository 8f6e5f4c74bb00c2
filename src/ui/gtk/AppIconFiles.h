#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vimek::gtk {

// The name the windows and the desktop entry give the browser's icon.
inline constexpr const char* appIconName = "org.vimek.Browser";

// The sizes the desktop asks an icon theme for, in pixels.
const std::vector<int>& appIconSizes();

// Where a hicolor theme folder keeps the icon `name` at `size`: SIZExSIZE/apps/NAME.png.
std::filesystem::path appIconFile(const std::filesystem::path& theme, int size, const std::string& name = appIconName);

// Draws the icon in `style` (an AppIconStyle id) at every size into the hicolor theme
// folder `theme` under `name`, each file replaced whole. Fails with the folder or file it
// could not write.
Result<void> writeAppIconFiles(const std::filesystem::path& theme, const std::string& style,
    const std::string& name = appIconName);

} // namespace vimek::gtk
