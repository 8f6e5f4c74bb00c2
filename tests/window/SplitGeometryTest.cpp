/*
 * Checks the arithmetic of a split page and the rules for dropping a tab on it. The SplitGeometry
 * tests are pure number checks on pane width, divider ratio and drop side. The SplitDrop tests run
 * on a Browser: a tab is marked as dragged, the drop zones are queried, and dropTabOnPage changes
 * the split.
 */
#include "window/SplitDrop.h"
#include "window/SplitGeometry.h"

#include "../model/BrowserFixture.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

TEST(SplitGeometry, panes_share_what_the_divider_leaves)
{
    struct Case {
        double width, ratio, left;
    };
    // The divider takes 8 before the ratio applies: (1008 - 8) * 0.5 = 500. At a width of 8 or
    // less nothing is left, and the result is 0, never negative.
    for (auto c : {Case{1008, 0.5, 500}, Case{1008, 0.2, 200}, Case{8, 0.5, 0}, Case{7, 0.5, 0}, Case{0, 0.8, 0}}) {
        EXPECT_DOUBLE_EQ(SplitGeometry::leftPaneWidth(c.width, c.ratio), c.left) << c.width << " × " << c.ratio;
    }
}

TEST(SplitGeometry, a_drag_counts_from_its_start_and_stays_within_the_limits)
{
    struct Case {
        double start, dx, width, ratio;
    };
    // The ratio is start + dx / width, held between 0.2 and 0.8: 0.5 + 400 / 1000 would be 0.9 and
    // gives 0.8. A width of 0 must not divide by zero; the expected 0.6 is 0.5 + 0.1 / 1.
    for (auto c : {Case{0.5, 300, 1000, 0.8}, Case{0.5, 400, 1000, 0.8}, Case{0.5, -100, 1000, 0.4},
             Case{0.5, -900, 1000, 0.2}, Case{0.4, 100, 1000, 0.5}, Case{0.5, 0.1, 0, 0.6}, Case{0.3, 0, 1000, 0.3}}) {
        EXPECT_NEAR(SplitGeometry::dragRatio(c.start, c.dx, c.width), c.ratio, 1e-12)
            << c.start << " + " << c.dx << " / " << c.width;
    }
}

TEST(SplitGeometry, keys_step_by_a_twentieth_and_the_value_drops_its_fraction)
{
    EXPECT_NEAR(SplitGeometry::stepRatio(0.5, 1), 0.55, 1e-12);
    EXPECT_NEAR(SplitGeometry::stepRatio(0.5, -1), 0.45, 1e-12);
    // The limits hold for keys too: 0.78 + 0.05 would be 0.83, and 0.22 - 0.05 would be 0.17.
    EXPECT_DOUBLE_EQ(SplitGeometry::stepRatio(0.78, 1), 0.8);
    EXPECT_DOUBLE_EQ(SplitGeometry::stepRatio(0.22, -1), 0.2);

    struct Case {
        double ratio;
        const char* text;
    };
    // Repeated steps can pick up rounding error, so the stepped value is tested as well as the
    // literal ones. 0.657 must give 65, which rules out rounding to nearest, yet 0.57 * 100 falls
    // just below 57 in a double and must still read 57.
    double stepped = 0.5;
    for (int i = 0; i < 3; ++i)
        stepped = SplitGeometry::stepRatio(stepped, -1);
    for (auto c : {Case{0.657, "65 percent"}, Case{0.5, "50 percent"}, Case{0.2, "20 percent"}, Case{0.8, "80 percent"},
             Case{0.57, "57 percent"}, Case{stepped, "35 percent"}}) {
        EXPECT_EQ(SplitGeometry::percentText(c.ratio), c.text) << c.ratio;
    }
}

TEST(SplitGeometry, the_exact_middle_drops_on_the_right)
{
    EXPECT_EQ(SplitGeometry::dropSide(499.9, 1000), Side::Left);
    EXPECT_EQ(SplitGeometry::dropSide(500, 1000), Side::Right);
    EXPECT_EQ(SplitGeometry::dropSide(0, 1000), Side::Left);
    // With no width the middle is at 0, so a drop at 0 is on the middle and goes right.
    EXPECT_EQ(SplitGeometry::dropSide(0, 0), Side::Right);
}

class SplitDrop : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    // Opens the tab in the active space without making it current; tests call selectTab when they
    // need a current tab.
    Tab& add(const std::string& url) { return b->openTab(b->makeTab(record(b->activeSpaceID(), url))); }
};

TEST_F(SplitDrop, zones_show_for_a_dragged_tab_that_can_go_beside_the_current_one)
{
    Tab& current = add("https://current.example/");
    Tab& other = add("https://other.example/");
    Tab& third = add("https://third.example/");
    EXPECT_FALSE(splitDropZonesShown(*b));
    b->setDraggingTab(current.id());
    EXPECT_TRUE(splitDropZonesShown(*b)); // no current tab yet
    b->selectTab(current);
    b->setDraggingTab(current.id());
    EXPECT_FALSE(splitDropZonesShown(*b)); // the current tab alone has nothing to go beside
    b->setDraggingTab(other.id());
    EXPECT_TRUE(splitDropZonesShown(*b));

    b->openSplit(other, Side::Right);
    b->setDraggingTab(current.id());
    EXPECT_TRUE(splitDropZonesShown(*b)); // in a split the current pane can change sides
    b->setDraggingTab(third.id());
    EXPECT_TRUE(splitDropZonesShown(*b));
    b->setDraggingTab(std::nullopt);
    EXPECT_FALSE(splitDropZonesShown(*b));
}

TEST_F(SplitDrop, a_drop_opens_the_tab_on_its_side_and_ends_the_drag)
{
    Tab& current = add("https://current.example/");
    Tab& other = add("https://other.example/");
    b->selectTab(current);

    // The dropped id matches no tab, so no split opens, but the drag must still end or the drop
    // zones would stay up.
    b->setDraggingTab(Uuid::random());
    dropTabOnPage(*b, Uuid::random(), Side::Left); // no tab of this window
    EXPECT_TRUE(b->split().empty());
    EXPECT_EQ(b->draggingTab(), std::nullopt);

    b->setDraggingTab(other.id());
    dropTabOnPage(*b, other.id(), Side::Left);
    // The split lists its panes from left to right, so a left drop puts the new tab first. The
    // current tab stays active.
    EXPECT_EQ(b->split(), (std::vector<Uuid>{other.id(), current.id()}));
    EXPECT_EQ(b->draggingTab(), std::nullopt);
    EXPECT_EQ(b->activeTab(), &current);

    b->endSplit();
    // No drag is set at this point: the drop works from the id it is given.
    dropTabOnPage(*b, other.id(), Side::Right);
    EXPECT_EQ(b->split(), (std::vector<Uuid>{current.id(), other.id()}));
}
