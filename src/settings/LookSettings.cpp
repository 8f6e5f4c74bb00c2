/*
 * Describes the Look page's rows, sliders and choice lists as plain values and reads no setting
 * itself. Each row names its key and default, and a default with a choice list is one of that
 * list's ids, so renaming an id means changing the default and any comparison with it too. The
 * stored values come in as arguments to the hint functions.
 */
#include "settings/LookSettings.h"

#include <cmath>

namespace vimek {

const ChoiceOptions<std::string>& materialChoices()
{
    static const ChoiceOptions<std::string> choices{{{"solid", "Solid"}, {"glass", "Glass"}}};
    return choices;
}

const ChoiceOptions<std::string>& themeChoices()
{
    static const ChoiceOptions<std::string> choices{{{"system", "System"}, {"light", "Light"}, {"dark", "Dark"}}};
    return choices;
}

const ChoiceOptions<std::string>& layoutChoices()
{
    static const ChoiceOptions<std::string> choices{{{"side", "On the Side"}, {"top", "On Top"}}};
    return choices;
}

std::string materialHint(const std::string& material)
{
    // Any value other than "glass", an unknown one included, reads as solid, which agrees with
    // showsGlassRows.
    return material == "glass" ? "Frosted glass over your desktop, tinted with your space." : "Your space's colour, flat.";
}

std::string pointsHint(double value)
{
    // Converting NaN or an infinity to an integer is undefined, so these become 0 first. A stored
    // 10.9 gives "10 points".
    if (!std::isfinite(value))
        value = 0;
    return std::to_string(static_cast<long long>(std::trunc(value))) + " points";
}

// The numbers are minimum, maximum and default, in that order; a default has to stay inside its
// range, as 248 does between 200 and 400.
LookSlider glassColourSlider() { return {"Colour", "translucency", 0, 1, 0.82}; }
LookSlider pageCornersSlider() { return {"Page corners", "pageRadius", 0, 18, 10}; }
LookSlider columnWidthSlider() { return {"Column width", "columnWidth", 200, 400, 248}; }

SettingRow materialRow()
{
    // The hint here is always the one for the default, solid; the words for the material in use
    // come from materialHint with the stored value.
    return SettingRow::segments("Window", materialHint("solid"), "material", "solid", materialChoices(), 200);
}

SettingRow grainRow()
{
    return SettingRow::toggle("Grain", "A still noise over the glass, like frosted glass up close.", "glassGrain", true);
}

SettingRow compactRow()
{
    return SettingRow::toggle("Compact mode", "Hides the buttons and the address in the column. Ctrl+L still opens the address.",
        "compactMode", false);
}

SettingRow themeRow() { return SettingRow::segments("Appearance", std::nullopt, "theme", "system", themeChoices(), 220); }

SettingRow layoutRow()
{
    return SettingRow::segments("Tabs", "Down the side in a column, or across the top. Ctrl+Alt+S switches.", "layout",
        "side", layoutChoices(), 220);
}

std::vector<SettingRow> lookSwitchRows()
{
    return {
        SettingRow::toggle("Hide the column until the pointer reaches the edge", "Ctrl+\\ switches.", "autoHideColumn", false),
        SettingRow::toggle("Favicons as letters", "A calm column: each site as its first letter.", "letters", false),
        SettingRow::toggle("Show where links go", "The address of the link under the pointer, at the bottom of the page.",
            "showWhereLinksGo", true),
        SettingRow::toggle("Show the bookmarks bar", "Above the page. Ctrl+Shift+B switches.", "showBookmarksBar", false),
    };
}

} // namespace vimek
