#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

// The hicolor theme folders the desktop reads the browser's icon from: the user's own,
// which comes first and is the one written, and the system's.
struct AppIconThemes {
    std::filesystem::path user;
    std::vector<std::filesystem::path> system;
};

// Those of this session: under the XDG data folders.
AppIconThemes sessionIconThemes();

// Gives the desktop the icon of `style` under the windows' icon name. A style other than
// "iridescent" is drawn into the user's theme, marked as the browser's choice. "iridescent"
// takes a chosen icon away again, so the installed icon shows; where no system folder holds
// one (a run from the build tree), the browser's own icon is drawn in its place. Nothing
// is written while no choice was ever made. Fails with what could not be written.
Result<void> installAppIconStyle(const std::string& style, const AppIconThemes& themes);

// Applies the stored "appIcon" (missing reads as "iridescent") to this session's themes and
// has the open windows look their icon up again; a failure is logged and changes nothing
// shown. Run at launch and by the app icon picker.
void applyAppIcon(Settings& settings);

} // namespace vimek::gtk
