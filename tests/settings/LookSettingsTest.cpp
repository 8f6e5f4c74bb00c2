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
