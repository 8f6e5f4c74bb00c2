/*
 * Small lookup and formatting helpers are checked here, each on its own and without a window:
 * titles, icon names, version text, option lists, logo geometry and icon palettes. Much of the
 * checking concerns fallbacks, since unknown input must still give something that can be drawn or
 * shown.
 */
#include "ui/AboutText.h"
#include "ui/AppIconStyle.h"
#include "ui/ChoiceOptions.h"
#include "ui/MarkGlyph.h"
#include "ui/PanelTitle.h"
#include "ui/SymbolIcons.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(PanelTitle, SplitsAtTheMiddleDotAndPicksTheIcon)
{
    struct Case {
        const char* title;
        const char* head;
        std::optional<std::string> subtitle;
        const char* symbol;
    };
    // The dot separates only with a space on each side, so "A·B" stays whole. A third part is
    // dropped: "Boost · a.org · extra" keeps just "a.org". The icon match is case sensitive, so
    // "boost" gets the general icon.
    const Case cases[] = {
        {"Downloads", "Downloads", std::nullopt, "arrow.down"},
        {"Air Traffic Control", "Air Traffic Control", std::nullopt, "arrow.triangle.branch"},
        {"Permissions \u00B7 example.com", "Permissions", "example.com", "lock.shield"},
        {"Boost \u00B7 a.org \u00B7 extra", "Boost", "a.org", "bolt.fill"},
        {"Privacy Report", "Privacy Report", std::nullopt, "shield.lefthalf.filled"},
        {"Agent Runs", "Agent Runs", std::nullopt, "square.on.square"},
        {"Close Tabs I'm Done With", "Close Tabs I'm Done With", std::nullopt, "square.on.square"},
        {"boost", "boost", std::nullopt, "square.on.square"},
        {"A\u00B7B", "A\u00B7B", std::nullopt, "square.on.square"},
    };
    for (const auto& c : cases) {
        auto split = splitPanelTitle(c.title);
        EXPECT_EQ(split.title, c.head) << c.title;
        EXPECT_EQ(split.subtitle, c.subtitle) << c.title;
        EXPECT_EQ(symbolForTitlePrefix(c.title), c.symbol) << c.title;
    }
}

TEST(SymbolIcons, KnownUnknownAndThemeNames)
{
    EXPECT_EQ(iconNameForSymbol("trash"), "user-trash-symbolic");
    // A name that already belongs to the icon theme passes through unchanged.
    EXPECT_EQ(iconNameForSymbol("edit-copy-symbolic"), "edit-copy-symbolic");
    EXPECT_EQ(iconNameForSymbol("star.fill"), "starred-symbolic");
    // A name from a damaged file draws a plain dot, not a question mark.
    EXPECT_EQ(iconNameForSymbol("no.such.symbol"), unknownSymbolIcon);
    // This lets a caller tell a real mapping from the fallback icon, which the name alone does not
    // show.
    EXPECT_FALSE(hasIconForSymbol("no.such.symbol"));
    // By default dots become spaces and only the first letter is raised; the chevron symbol below
    // has a title of its own instead.
    EXPECT_EQ(symbolTitle("cup.and.saucer"), "Cup and saucer");
    EXPECT_EQ(symbolTitle("house"), "House");
    EXPECT_EQ(symbolTitle("chevron.left.forwardslash.chevron.right"), "Code");
}

TEST(AboutText, VersionLineShowsBuildOnlyWhenKnown)
{
    EXPECT_EQ(aboutVersionLine("0.1.0", std::nullopt), "Version 0.1.0");
    EXPECT_EQ(aboutVersionLine("0.1.0", std::string()), "Version 0.1.0");
    EXPECT_EQ(aboutVersionLine("0.1.0", std::string("42")), "Version 0.1.0 (42)");
}

TEST(ChoiceOptions, TitleAndChecksFollowTheValue)
{
    // Value 1 is listed twice on purpose: the title comes from its first entry, while the entries
    // at 0 and 2 both count as selected. An index past the end is simply not selected.
    ChoiceOptions<int> options{{{1, "One"}, {2, "Two"}, {1, "Uno"}}};
    EXPECT_EQ(options.title(1), "One");
    EXPECT_EQ(options.title(2), "Two");
    EXPECT_EQ(options.title(9), "Choose");
    EXPECT_TRUE(options.isSelected(0, 1));
    EXPECT_TRUE(options.isSelected(2, 1));
    EXPECT_FALSE(options.isSelected(1, 1));
    EXPECT_FALSE(options.isSelected(7, 1));
    EXPECT_FALSE(options.firstMatch(9));
}

TEST(MarkGlyph, ScalesWithWidthAndHangsFromTheTop)
{
    auto unit = MarkGlyph::in(0, 0, 1024);
    EXPECT_EQ(unit.ring.radius, 206);
    EXPECT_EQ(unit.hole.radius, 110);
    // The stem's right edge must line up with the ring's right edge, or the mark shows a step.
    EXPECT_EQ(unit.stem.x + unit.stem.width, unit.ring.cx + unit.ring.radius);
    // Half the width halves every length before the origin is added, so the ring centre is at 10 +
    // 256 = 266 across.
    auto half = MarkGlyph::in(10, 20, 512);
    EXPECT_EQ(half.ring.cx, 10 + 256);
    EXPECT_EQ(half.ring.cy, 20 + 256);
    EXPECT_EQ(half.stem.y, 20 + 153);
}

TEST(AppIconStyle, UnknownStylesDrawIridescentWithoutGlow)
{
    ASSERT_EQ(appIconStyles().size(), 3u);
    EXPECT_EQ(appIconStyles().front().id, defaultAppIconStyle);
    auto iridescent = appIconPalette("iridescent");
    auto unknown = appIconPalette("aurora");
    EXPECT_TRUE(iridescent.glow);
    EXPECT_FALSE(unknown.glow);
    // An unknown style borrows the iridescent colours, so glow is what tells the two palettes
    // apart here.
    EXPECT_EQ(unknown.plateTop, iridescent.plateTop);
    EXPECT_EQ(unknown.markStops.size(), iridescent.markStops.size());
    EXPECT_EQ(appIconPalette("pearl").markShadowOpacity, 0.12);
}
