/*
 * Gathers the rows and sliders that the settings pages bind to keys and compares each one's own
 * fallback with the value registered for that key.
 */
#include "app/DefaultSettings.h"
#include "settings/GeneralSettings.h"
#include "settings/LookSettings.h"
#include "settings/TabSettings.h"

#include <gtest/gtest.h>

using namespace vimek;

// A page shows what the browser does while nothing is stored: each bound row's own
// fallback is the registered default of its key.
TEST(SettingsPageDefaults, every_bound_row_falls_back_to_the_registered_default)
{
    const auto defaults = defaultSettings();
    std::vector<SettingRow> rows = tabSettingRows();
    rows.push_back(glanceSettingRow());
    for (const auto& row : generalSwitchRows())
        rows.push_back(row);
    rows.push_back(externalLinksRow());
    rows.push_back(newTabPageRow("start"));
    for (const auto& row : lookSwitchRows())
        rows.push_back(row);
    for (const auto& row : {materialRow(), grainRow(), compactRow(), themeRow(), layoutRow()})
        rows.push_back(row);
    for (const auto& row : rows) {
        // A row with an empty key has no registered default to look up, so it is passed over.
        if (row.key.empty())
            continue;
        // This is an ASSERT because at() on the next line would throw for an absent key.
        ASSERT_TRUE(defaults.contains(row.key)) << row.key;
        EXPECT_EQ(row.fallback, defaults.at(row.key)) << row.key;
    }
    for (const auto& slider : {glassColourSlider(), pageCornersSlider(), columnWidthSlider()})
        EXPECT_DOUBLE_EQ(slider.fallback, defaults.at(slider.key).get<double>()) << slider.key;
}
