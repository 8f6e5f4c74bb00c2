/*
 * Compares the column menu, built from stored settings and a set of feature flags, with a one-line
 * text form of its sections. Each case therefore checks titles, actions, order and dividers in a
 * single string comparison.
 */
#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sidebar/ColumnMenuModel.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// Writes items as "title (action)" and puts " | - | " between sections. An empty section after a
// filled one would still leave its divider in the text, so a menu that keeps one fails the
// comparison.
std::string outline(const std::vector<std::vector<ColumnMenuItem>>& sections)
{
    std::string out;
    for (const auto& section : sections) {
        if (!out.empty())
            out += " | - | ";
        for (size_t i = 0; i < section.size(); ++i)
            out += (i ? " | " : "") + section[i].title + " (" + section[i].action + ")";
    }
    return out;
}

} // namespace

TEST(ColumnMenu, lists_only_items_that_reach_a_built_feature)
{
    struct Case {
        const char* name;
        std::optional<std::string> layout;
        bool folded;
        const char* expected;
    } cases[] = {
        {"nothing stored", std::nullopt, false,
            "Make It Yours… (edit) | Fold the Column (fold) | Tabs on Top (layout) | - | Clear Today's Tabs (clear)"},
        {"folded, tabs on top", "top", true,
            "Make It Yours… (edit) | Unfold the Column (fold) | Tabs on the Side (layout) | - | "
            "Clear Today's Tabs (clear)"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        ManualTimeSource time;
        Settings settings(dir.path() / "settings.json", time);
        // The layout is written only when the case names one, so the first case also covers
        // reading a missing key.
        if (c.layout)
            settings.set("layout", *c.layout);
        settings.set("folded", c.folded);
        EXPECT_EQ(outline(columnMenuSections(settings)), c.expected) << c.name;
    }
}

TEST(ColumnMenu, settings_items_follow_bring_arc_over_once_their_pages_exist)
{
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings(dir.path() / "settings.json", time);
    const std::string head = "Make It Yours… (edit) | Fold the Column (fold) | Tabs on Top (layout) | - | "
                             "Clear Today's Tabs (clear) | - | ";
    struct Case {
        // The flags are, in order, the Arc item, the settings page and downloads. The row {true,
        // false, true} shows that the third has no effect without the second.
        ColumnMenuFeatures features;
        std::string tail;
    } cases[] = {
        {{true, true, true}, "Bring Arc Over (arc) | Downloads… (downloads) | Settings… (settings)"},
        {{false, true, false}, "Settings… (settings)"},
        // Downloads goes to a settings section; without the settings page it has nowhere to go.
        {{true, false, true}, "Bring Arc Over (arc)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outline(columnMenuSections(settings, c.features)), head + c.tail) << c.tail;
}
