#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <string>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

// The icon name the windows take for an "appIcon" style: the installed icon's own name for
// "iridescent" and for any id that is not a known style, else a name of the style's own.
// A style never shares the installed icon's name: the toolkit prefers a system theme's
// file over the user's for one name and size, so the choice would not show.
std::string appIconNameFor(const std::string& style);

enum class IconDrawing { IfMissing, Always };

struct InstalledAppIcon {
    std::string name; // the icon name the windows are to show
    bool changed = false; // whether a file of the theme folder was written or taken away
};

// Draws the icon of `style` into the user's hicolor theme folder `theme` under its name,
// and takes away the files of the other styles; "iridescent" only takes them away.
// Returns the icon the windows are to show, or what could not be written.
Result<InstalledAppIcon> installAppIconStyle(const std::string& style, const std::filesystem::path& theme,
    IconDrawing drawing = IconDrawing::Always);

// The user's hicolor theme folder of this session, under the XDG data folder.
std::filesystem::path userIconTheme();

// Applies the stored "appIcon" (missing reads as "iridescent"): the icon goes into the
// user's theme and every window shows it. A failure is logged and leaves the windows'
// icon as it was. Run at launch (drawing only what is missing) and by the app icon picker.
void applyAppIcon(Settings& settings, IconDrawing drawing = IconDrawing::Always);

} // namespace vimek::gtk
