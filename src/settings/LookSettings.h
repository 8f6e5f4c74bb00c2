#pragma once

#include "settings/SettingRow.h"

#include <string>
#include <vector>

namespace vimek {

const ChoiceOptions<std::string>& materialChoices();
const ChoiceOptions<std::string>& themeChoices();
const ChoiceOptions<std::string>& layoutChoices();

// The "Window" row's hint for the stored material.
std::string materialHint(const std::string& material);
// A slider's hint: the stored length with its fraction dropped, in points.
std::string pointsHint(double value);
// Whether the glass rows (its colour and grain) are shown for the stored material.
inline bool showsGlassRows(const std::string& material) { return material == "glass"; }

// A slider of the Look page: its key, range and registered default.
struct LookSlider {
    std::string title;
    std::string key;
    double minimum = 0;
    double maximum = 1;
    double fallback = 0;
};
LookSlider glassColourSlider();
LookSlider pageCornersSlider();
LookSlider columnWidthSlider();

SettingRow materialRow();
SettingRow grainRow();
SettingRow compactRow();
// The Look section's rows after its sliders' place: the switches, in order.
std::vector<SettingRow> lookSwitchRows();
SettingRow themeRow();
SettingRow layoutRow();

// The app icon section's note. The chosen icon is the windows' own; a Wayland desktop, and
// the desktop's app lists anywhere, draw the icon of the installed desktop entry.
inline constexpr const char* appIconNote
    = "Shown for Vimek's windows. On Wayland the desktop shows the icon of Vimek's app entry instead.";

// The Column row's hint; its segments are the page's own.
inline constexpr const char* columnHint = "Fold it to icons with Ctrl+Shift+S.";
inline constexpr const char* materialNote = "How the window around the page is made.";
inline constexpr const char* lookNote = "The window bends to how you work, not the other way round.";

} // namespace vimek
