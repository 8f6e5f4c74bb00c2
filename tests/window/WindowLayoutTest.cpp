#include "window/WindowFrame.h"
#include "window/WindowLayout.h"

#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vimek {
namespace {

TEST(WindowLayout, follows_layout_fold_and_auto_hide)
{
    struct Case {
        const char* layout;
        bool folded;
        bool autoHide;
        double width;
        TabsPlacement tabs;
        bool inRow;
        bool autoHides;
        int columnWidth;
        int marginStart;
    };
    const Case cases[] = {
        {"side", false, false, 248, TabsPlacement::Side, true, false, 248, 0},
        {"side", false, false, 300, TabsPlacement::Side, true, false, 300, 0},
        // Folded is 76 whatever the width says.
        {"side", true, false, 300, TabsPlacement::Side, true, false, 76, 0},
        // Hidden: the column leaves the row and the page gets its left margin back.
        {"side", false, true, 248, TabsPlacement::Side, false, true, 248, 6},
        {"side", true, true, 248, TabsPlacement::Side, false, true, 76, 6},
        // With the tabs on top, auto-hide has no effect: no column at all.
        {"top", false, true, 248, TabsPlacement::Top, false, false, 248, 6},
        {"top", false, false, 248, TabsPlacement::Top, false, false, 248, 6},
        // Anything but "top" is the side layout.
        {"", false, false, 248, TabsPlacement::Side, true, false, 248, 0},
        {"Top", false, false, 248, TabsPlacement::Side, true, false, 248, 0},
        {"bottom", false, true, 248, TabsPlacement::Side, false, true, 248, 6},
        // Hand-edited widths stay usable.
        {"side", false, false, 5, TabsPlacement::Side, true, false, 120, 0},
        {"side", false, false, 99999, TabsPlacement::Side, true, false, 640, 0},
        {"side", false, false, 1e308, TabsPlacement::Side, true, false, 640, 0},
        {"side", false, false, std::nan(""), TabsPlacement::Side, true, false, 248, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " folded " + std::to_string(c.folded) + " hide " + std::to_string(c.autoHide)
            + " width " + std::to_string(c.width));
        auto l = WindowLayout::from(c.layout, c.folded, c.autoHide, c.width);
        EXPECT_EQ(l.tabs, c.tabs);
        EXPECT_EQ(l.columnInRow, c.inRow);
        EXPECT_EQ(l.columnAutoHides, c.autoHides);
        EXPECT_EQ(l.columnWidth, c.columnWidth);
        EXPECT_EQ(l.pageMarginStart, c.marginStart);
        EXPECT_EQ(l.pageMarginEnd, 6);
        EXPECT_EQ(l.pageMarginBottom, 6);
    }
}

class SettingsFixture : public ::testing::Test {
protected:
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
};

TEST_F(SettingsFixture, layout_reads_the_stored_settings_and_ignores_a_width_of_the_wrong_type)
{
    settings.set("layout", "side");
    settings.set("columnWidth", 280);
    EXPECT_EQ(WindowLayout::fromSettings(settings).columnWidth, 280);
    settings.set("columnWidth", "wide");
    EXPECT_EQ(WindowLayout::fromSettings(settings).columnWidth, 248);
    settings.set("autoHideColumn", true);
    EXPECT_TRUE(WindowLayout::fromSettings(settings).columnAutoHides);
}

TEST_F(SettingsFixture, window_frame_comes_back_as_saved_and_damaged_frames_are_ignored)
{
    EXPECT_FALSE(WindowFrame::load(settings));
    WindowFrame frame{900, 640, true};
    frame.save(settings);
    EXPECT_EQ(WindowFrame::load(settings), frame);

    struct Case {
        const char* stored;
        std::optional<WindowFrame> expected;
    };
    const Case cases[] = {
        {R"({"width": 1000, "height": 700})", WindowFrame{1000, 700, false}},
        // Smaller than the window allows: held to its minimum.
        {R"({"width": 100, "height": 50})", WindowFrame{560, 400, false}},
        {R"({"width": -3, "height": 700})", std::nullopt},
        {R"({"width": 100000, "height": 700})", std::nullopt},
        {R"({"width": "wide", "height": 700})", std::nullopt},
        {R"({"height": 700})", std::nullopt},
        {R"("1320x860")", std::nullopt},
        {R"([1320, 860])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.set(WindowFrame::settingsKey, json::Json::parse(c.stored));
        EXPECT_EQ(WindowFrame::load(settings), c.expected);
    }
}

TEST(WindowFrame, a_frame_larger_than_its_screen_is_held_within_it)
{
    struct Case {
        WindowFrame frame;
        int screenWidth, screenHeight;
        WindowFrame expected;
    };
    const Case cases[] = {
        {{1200, 800, false}, 1400, 900, {1200, 800, false}},
        // A bar that once pushed the window past the screen: both sides are brought in.
        {{2472, 1200, true}, 1400, 900, {1400, 900, true}},
        // A screen smaller than the window's own minimum still gets the minimum.
        {{1000, 700, false}, 500, 300, {560, 400, false}},
        // A screen the display could not give leaves the frame as it is.
        {{2472, 900, false}, 0, 0, {2472, 900, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + " on " + std::to_string(c.screenWidth));
        EXPECT_EQ(c.frame.within(c.screenWidth, c.screenHeight), c.expected);
    }
}

} // namespace
} // namespace vimek
