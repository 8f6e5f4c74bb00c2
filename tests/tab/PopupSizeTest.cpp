/*
 * Checks in one table how a requested popup size is fitted to the screen's work area.
 */
#include "tab/PopupSize.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(PopupSize, a_popup_stays_inside_the_work_area_and_large_enough_to_see)
{
    struct Case {
        PopupSize asked, area, fitted;
    };
    // The upper limit is the area less 96, so 1600 by 1000 allows 1504 by 904. The minimum of 240
    // by 160 wins even over a smaller area, and an empty area still gives a usable limit.
    const Case cases[] = {
        {{400, 640}, {1600, 1000}, {400, 640}},
        {{6000, 6000}, {1600, 1000}, {1504, 904}},
        {{1600, 1000}, {1600, 1000}, {1504, 904}},
        {{1, 1}, {1600, 1000}, {240, 160}},
        {{-50, 0}, {1600, 1000}, {240, 160}},
        {{6000, 300}, {0, 0}, {1184, 300}},
        {{800, 600}, {200, 150}, {240, 160}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitPopupSize(c.asked, c.area), c.fitted)
            << c.asked.width << "x" << c.asked.height << " in " << c.area.width << "x" << c.area.height;
    }
}
