/*
 * Checks the arithmetic behind page captures: the height and scale planned for a page, the
 * measures that are refused, the rectangle a drag selects and the proposed file name. It works on
 * plain numbers and JSON, with no page or window involved.
 */
#include "sitetools/capture/CapturePlan.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace vimek {
namespace {

TEST(CapturePlan, long_and_wide_pages_stay_within_the_caps)
{
    struct Case {
        const char* name;
        double width, height;
        int height_taken;
        double scale;
    };
    // Scale starts at 2 and drops once the bitmap would pass 16,000 pixels in height: 20,000 × 0.8
    // is 16,000, and so is 30,000 × 16000/30000. Past 30,000 points the page is cut as well.
    const Case cases[] = {
        {"an ordinary page at twice its size", 1280, 3000, 3000, 2},
        {"20,000 points high renders at 0.8", 1000, 20000, 20000, 0.8},
        {"40,000 points high is taken 30,000 high", 1280, 40000, 30000, 16000.0 / 30000},
        {"a page of one point renders at 2", 300, 1, 1, 2},
    };
    for (const auto& c : cases) {
        auto plan = planFullCapture(c.width, c.height);
        ASSERT_TRUE(plan) << c.name;
        EXPECT_EQ(plan->height, c.height_taken) << c.name;
        EXPECT_NEAR(plan->scale, c.scale, 1e-9) << c.name;
    }
    // A very wide page: the height cap alone would ask for a gigapixel bitmap.
    auto wide = planFullCapture(60000, 20000);
    ASSERT_TRUE(wide);
    EXPECT_LE(wide->pixelWidth(), CapturePlan::maxPixelSide);
    EXPECT_LE(wide->pixelHeight(), CapturePlan::maxPixelSide);
    // The product is taken as a double, since two large integer sides could overflow when
    // multiplied.
    EXPECT_LE(double(wide->pixelWidth()) * wide->pixelHeight(), CapturePlan::maxPixels);
    EXPECT_TRUE(wide->fromTiles);
    EXPECT_FALSE(planFullCapture(1280, 3000)->fromTiles);
    // 1280 × 40,000 still fits one snapshot of the whole document.
    EXPECT_FALSE(planFullCapture(1280, 40000)->fromTiles);
}

TEST(CapturePlan, a_measure_that_is_not_two_positive_numbers_gives_no_plan)
{
    using nlohmann::json;
    EXPECT_TRUE(planFromMeasure(json::array({1280, 900})));
    // One bad case for each rule: two entries, both above zero, in an array, and numbers, not
    // strings.
    for (const auto& bad : {json::array({1280}), json::array({0, 900}), json::array({1280, -1}), json("1280x900"),
             json::array({"1280", 900})})
        EXPECT_FALSE(planFromMeasure(bad)) << bad.dump();
    EXPECT_FALSE(planFromMeasure(std::nullopt));
    EXPECT_FALSE(planFullCapture(NAN, 100));
}

TEST(CapturePlan, drags_stay_inside_and_small_ones_do_not_capture)
{
    // A drag up and to the left is turned round: the corner is the smaller x and y, and the size
    // is 100 - 20 by 80 - 10.
    EXPECT_EQ(dragSelection(100, 80, 20, 10, 800, 600), (CaptureRect{20, 10, 80, 70}));
    // Dragged past the page area's edges: held at them.
    EXPECT_EQ(dragSelection(700, 500, 900, -40, 800, 600), (CaptureRect{700, 0, 100, 500}));
    // Both sides must be more than 8: 18 - 10 is exactly 8 and is refused, while 8.5 by 8.5
    // captures.
    EXPECT_FALSE(selectionCaptures(dragSelection(10, 10, 18, 100, 800, 600)));
    EXPECT_FALSE(selectionCaptures(dragSelection(10, 10, 100, 18, 800, 600)));
    EXPECT_TRUE(selectionCaptures(dragSelection(10, 10, 18.5, 18.5, 800, 600)));
}

TEST(CapturePlan, the_proposed_file_name_has_no_colons)
{
    EXPECT_EQ(captureFileName("2026-01-05", "3:04 PM"), "Vimek Capture 2026-01-05  3.04 PM.png");
}

} // namespace
} // namespace vimek
