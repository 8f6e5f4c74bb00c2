/*
 * Tests the GTK editor for routing rules: the add row puts a new rule first, rows write edits
 * straight into Routing, and changes made in Routing come back into the rows. Routing holds the
 * data; the tests find a row by its rule's id.
 */
#include "../../../ui/gtk/GtkTestSupport.h"
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/routing/gtk/RouteRuleRow.h"
#include "sitetools/routing/gtk/RoutingView.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::gtk;

namespace {

struct RoutingViewTest : ::testing::Test {
    RoutingViewTest() { test::ensureGtk(); }

    RoutingChoices choices(const std::string& host)
    {
        RoutingChoices c;
        c.spaces = {{home, "Home"}, {work, "Work"}};
        // The second space is the active one, so a new rule landing in work shows that activeSpace
        // decides and not the first entry.
        c.activeSpace = work;
        c.host = host;
        return c;
    }

    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    Routing routing{settings};
    Uuid home = Uuid::random();
    Uuid work = Uuid::random();
};

TEST_F(RoutingViewTest, TheAddRowStartsWithTheSiteAndAddsTrimmedRulesAtTheTop)
{
    RoutingView view(routing, choices("WWW.GitHub.com"));
    EXPECT_EQ(std::string(view.patternField().get_text()), "github.com");
    view.add();
    view.patternField().set_text("   ");
    EXPECT_FALSE(view.addButton().get_sensitive());
    // add() is called directly here, past the insensitive button, and must itself refuse a blank
    // pattern; otherwise there would be three rules below.
    view.add();
    view.patternField().set_text("  github.com  ");
    EXPECT_TRUE(view.addButton().get_sensitive());
    view.add();
    ASSERT_EQ(routing.rules().size(), 2u) << "the same pattern twice keeps both";
    EXPECT_EQ(routing.rules()[0].pattern, "github.com");
    EXPECT_EQ(routing.rules()[0].space, work);
    EXPECT_EQ(std::string(view.patternField().get_text()), "");

    RoutingView empty(routing, RoutingChoices{});
    EXPECT_EQ(std::string(empty.patternField().get_text()), "");
    EXPECT_FALSE(empty.addButton().get_sensitive());
}

TEST_F(RoutingViewTest, RowsWriteThroughAndAGoneSpaceShowsMissing)
{
    Uuid gone = Uuid::random();
    RouteRule rule{Uuid::random(), "example.com", gone, true};
    routing.setRules({rule});
    RoutingView view(routing, choices(""));
    auto* row = view.row(rule.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->spaceTitle(), "Missing space");

    row->patternField().set_text("example.org");
    EXPECT_EQ(routing.rules()[0].pattern, "example.org");
    // If the edit rebuilt the rows, row would dangle in the lines that follow.
    EXPECT_EQ(view.row(rule.id), row) << "typing keeps the row";
    row->toggle().flip();
    EXPECT_FALSE(routing.rules()[0].on);
    EXPECT_NEAR(row->patternField().get_opacity(), 0.5, 0.01);

    auto rules = routing.rules();
    rules[0].space = home;
    routing.setRules(rules);
    // The row is fetched again by id, because a list set from outside may have replaced its
    // widget.
    EXPECT_EQ(view.row(rule.id)->spaceTitle(), "Home");

    routing.setRules({});
    EXPECT_FALSE(view.row(rule.id));
}

} // namespace
