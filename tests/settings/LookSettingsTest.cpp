#include "settings/LookSettings.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vimek;

TEST(LookSettings, slider_hints_drop_the_fraction)
{
    struct Case {
        double value;
        const char* hint;
    } cases[] = {{248.7, "248 points"}, {10.0, "10 points"}, {200, "200 points"}, {400, "400 points"}, {0.99, "0 points"},
        {std::numeric_limits<double>::quiet_NaN(), "0 points"}};
    for (const auto& c : cases)
        EXPECT_EQ(pointsHint(c.value), c.hint) << c.value;
}

TEST(LookSettings, only_glass_shows_the_glass_rows_and_its_hint)
{
    EXPECT_TRUE(showsGlassRows("glass"));
    for (const char* other : {"solid", "frosted", ""}) {
        EXPECT_FALSE(showsGlassRows(other)) << other;
        EXPECT_EQ(materialHint(other), "Your space's colour, flat.") << other;
    }
    EXPECT_EQ(materialHint("glass"), "Frosted glass over your desktop, tinted with your space.");
}

TEST(LookSettings, the_switches_end_with_the_bookmarks_bar_and_the_corners_slide_to_18)
{
    const auto rows = lookSwitchRows();
    ASSERT_FALSE(rows.empty());
    const SettingRow& bar = rows.back();
    EXPECT_EQ(bar.title, "Show the bookmarks bar");
    EXPECT_EQ(bar.key, "showBookmarksBar");

    const LookSlider corners = pageCornersSlider();
    EXPECT_EQ(corners.title, "Page corners");
    EXPECT_EQ(corners.key, "pageRadius");
    EXPECT_DOUBLE_EQ(corners.minimum, 0);
    EXPECT_DOUBLE_EQ(corners.maximum, 18);
}
