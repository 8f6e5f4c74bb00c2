/*
 * Zooming moves along a fixed row of levels, and the browser keeps the result per site in the
 * "siteZoom" setting. The first test checks the stepping and the toast text as plain functions;
 * the others send `zoomPage` through a window and compare the fake page's zoom, the toast and the
 * stored setting. A private window changes the page but not the setting, and a window without a
 * page changes neither.
 */
#include "BrowserFixture.h"

#include "model/PageZoom.h"

using namespace vimek;
using namespace vimek::test;

TEST(PageZoom, steps_follow_the_levels_and_stop_at_the_ends)
{
    struct Case {
        double from;
        int step;
        double to;
    };
    // A zoom between two levels goes to the neighbour in the direction of the step: 1.05 gives 1.0
    // down and 1.1 up. At the ends, 3.0 and 0.5 stay put. A value above the range, 3.2, steps as
    // if from 1.0 and gives 1.1 or 0.9, while 0.3 below it gives 0.5 either way.
    const Case cases[] = {
        {1.0, +1, 1.1}, {1.1, +1, 1.25}, {1.05, -1, 1.0}, {1.05, +1, 1.1}, {3.0, +1, 3.0}, {0.5, -1, 0.5},
        {3.2, +1, 1.1}, {3.2, -1, 0.9}, {0.3, -1, 0.5}, {0.3, +1, 0.5}, {1.0, -1, 0.9},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(steppedZoom(c.from, c.step), c.to) << c.from << " " << c.step;
    EXPECT_EQ(zoomToast(1.1, "example.com"), "Zoom 110% on example.com");
    EXPECT_EQ(zoomToast(0.67, "example.com"), "Zoom 67% on example.com");
}

class ZoomCommand : public BrowserFixture {
protected:
    FakePage& pageOf(Browser& b, const std::string& url)
    {
        Tab& tab = b.openTab(b.makeTab(record(b.activeSpaceID(), url)));
        b.selectTab(tab);
        return *static_cast<FakePage*>(tab.page());
    }
    json::Json siteZoom() { return settings.value("siteZoom").value_or(json::Json::object()); }
};

TEST_F(ZoomCommand, remembers_the_zoom_per_site_and_actual_size_forgets_it)
{
    auto b = open();
    FakePage& page = pageOf(*b, "https://www.example.com/a");
    b->zoomPage(+1);
    EXPECT_EQ(page.zoom(), 1.1);
    EXPECT_EQ(b->toast(), "Zoom 110% on example.com");
    b->zoomPage(+1);
    EXPECT_EQ(siteZoom(), (json::Json{{"example.com", 1.25}}));
    // With `true` the step does not count and the page returns to 1.0. The site's entry is removed
    // instead of being stored as 1.0.
    b->zoomPage(0, true);
    EXPECT_EQ(page.zoom(), 1.0);
    EXPECT_EQ(siteZoom(), json::Json::object());
    EXPECT_EQ(b->toast(), "Zoom 100% on example.com");
}

TEST_F(ZoomCommand, a_private_window_zooms_but_stores_nothing)
{
    auto b = open(Privacy::Private);
    FakePage& page = pageOf(*b, "https://secret.example/");
    b->zoomPage(-1);
    EXPECT_EQ(page.zoom(), 0.9);
    // The setting is read directly because `siteZoom()` turns a missing value into an empty object
    // and would hide the difference.
    EXPECT_FALSE(settings.value("siteZoom"));
}

TEST_F(ZoomCommand, without_a_page_nothing_happens)
{
    auto b = open();
    b->zoomPage(+1);
    EXPECT_FALSE(settings.value("siteZoom"));
    EXPECT_FALSE(b->toast());
}
