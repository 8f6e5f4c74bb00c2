/*
 * Pins down the texts and small visual values the sidebar shows: shortcut labels, tooltips, screen
 * reader descriptions, favicon letters and hues, and colour codes. The first tests call plain
 * functions with literal input. The RowTexts tests need a window, because their texts depend on
 * whether a tab has its page, is playing or has left its home address, and on the stored settings.
 */
#include "../model/BrowserFixture.h"
#include "model/RGB.h"
#include "sidebar/FaviconLook.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/SpaceSheetModel.h"

using namespace vimek;
using namespace vimek::test;

TEST(SidebarTexts, shortcuts_read_the_way_the_desktop_writes_them)
{
    // ⌘ turns into Ctrl and ⌃ into Alt, and the modifiers keep the order in which they were
    // written.
    EXPECT_EQ(shortcutLabel("⌘W"), "Ctrl+W");
    EXPECT_EQ(shortcutLabel("⇧⌘K"), "Shift+Ctrl+K");
    EXPECT_EQ(shortcutLabel("⌃⌘S"), "Alt+Ctrl+S");
    EXPECT_EQ(shortcutLabel("⌃9"), "Alt+9");
}

TEST(SidebarTexts, space_tooltips_name_the_first_nine_shortcuts_and_the_swipe_when_inactive)
{
    Space s;
    s.name = "Work";
    // The index counts from 0, so 0 gives Alt+1, 8 gives Alt+9, and 9 has no shortcut left to
    // name.
    EXPECT_EQ(spaceButtonTooltip(s, 0, true), "Work (Alt+1)");
    EXPECT_EQ(spaceButtonTooltip(s, 8, false), "Work (Alt+9)\nSwipe sideways over the column to move between spaces");
    EXPECT_EQ(spaceButtonTooltip(s, 9, true), "Work");
}

TEST(FaviconLook, letters_and_hues_come_from_the_host_without_www)
{
    auto look = faviconLetter("https://www.example.com/page", "Example");
    EXPECT_EQ(look.host, "example.com");
    EXPECT_EQ(look.letter, "E");
    EXPECT_TRUE(look.isLetter);
    EXPECT_DOUBLE_EQ(look.hue, siteHue("example.com"));
    EXPECT_EQ(faviconLetter("http://example.com/", "").hue, look.hue) << "the same host, the same colour";

    // A leading digit is still drawn as the mark; only the isLetter flag tells it apart.
    auto digit = faviconLetter("https://9gag.com/", "");
    EXPECT_EQ(digit.letter, "9");
    EXPECT_FALSE(digit.isLetter);

    // Without a host the title supplies the letter, in upper case, and the hue is 0. With no title
    // either, there is no letter at all.
    auto blank = faviconLetter("about:blank", "new tab");
    EXPECT_EQ(blank.letter, "N");
    EXPECT_EQ(blank.hue, 0);
    EXPECT_FALSE(faviconLetter("", "").letter);

    // h = (h * 31 + c) mod 360 over "ab": (97 * 31 + 98) mod 360 = 3105 mod 360 = 225.
    EXPECT_DOUBLE_EQ(siteHue("ab"), 225.0 / 360.0);
}

TEST(SpaceSheet, swatches_match_in_either_case_and_picked_colours_are_written_upper_case)
{
    EXPECT_TRUE(swatchSelected("#f1d6dc", "#F1D6DC"));
    EXPECT_FALSE(swatchSelected("#F1D6DD", "#F1D6DC"));
    // 0.5 * 255 is 127.5 and the expected 7F is 127, so a channel is cut down, not rounded.
    EXPECT_EQ(pickedColorText(0.5, 1, 0), "#7FFF00");
    struct Case {
        const char* text;
        unsigned rgb;
    };
    // Spaces and "#" signs are dropped wherever these rows have them. Eight digits keep the low
    // six, nine fall back, and "fff" is read as the plain number 0x000FFF instead of being widened
    // to FFFFFF.
    const Case cases[] = {{"  #d8e4f4 ", 0xD8E4F4}, {"", RGB::fallback}, {"#", RGB::fallback}, {"+", RGB::fallback},
        {"zz", RGB::fallback}, {"#12#34#56", 0x123456}, {"FF123456", 0x123456}, {"123456789", RGB::fallback},
        {"fff", 0x000FFF}};
    for (const Case& c : cases) {
        RGB got = RGB::parseHex(c.text);
        // The comparison below is exact, so the wanted channels are computed as byte / 255.0.
        RGB want{((c.rgb >> 16) & 0xFF) / 255.0, ((c.rgb >> 8) & 0xFF) / 255.0, (c.rgb & 0xFF) / 255.0};
        EXPECT_EQ(got, want) << c.text;
    }
}

class RowTexts : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
};

TEST_F(RowTexts, tooltips_show_title_address_sleep_and_the_rename_hint)
{
    Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://site.example/x")));
    t.updateRecord([](TabRecord& r) { r.customTitle = " Mine "; });
    EXPECT_EQ(rowTitle(t), " Mine ") << "the custom title is shown as stored";
    EXPECT_EQ(tabRowTooltip(t, Folded::No), " Mine \nhttps://site.example/x\nAsleep\nDouble-click to rename");
    // Selecting gives the tab its page, which removes the Asleep line; Folded::Yes removes the
    // rename hint.
    b->selectTab(t);
    EXPECT_EQ(tabRowTooltip(t, Folded::Yes), " Mine \nhttps://site.example/x");

    Tab& pin = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://www.home.example/", true)));
    // Once the pin has left its home address, the help names the home host, not the current one.
    pin.updateRecord([](TabRecord& r) {
        r.homeURL = r.url;
        r.url = "https://away.example/";
        r.title = "Away";
    });
    EXPECT_EQ(pinTileHelp(pin), "Away\nClick again to go back to home.example");
}

TEST_F(RowTexts, screen_readers_hear_a_tabs_state_before_its_address)
{
    Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://site.example/x")));
    EXPECT_EQ(tabRowAccessibleDescription(t), "Asleep\nhttps://site.example/x") << "a tab without its page";
    // The playing flag can be set before the page exists, and it shows as soon as the tab is no
    // longer asleep.
    t.setPlaying(true);
    EXPECT_EQ(tabRowAccessibleDescription(t), "Asleep\nhttps://site.example/x") << "asleep comes before playing";
    b->selectTab(t);
    ASSERT_TRUE(t.hasPage());
    EXPECT_EQ(tabRowAccessibleDescription(t), "Playing\nhttps://site.example/x");
    t.setPlaying(false);
    EXPECT_EQ(tabRowAccessibleDescription(t), "https://site.example/x");
}

TEST_F(RowTexts, column_menu_layout_items_follow_the_settings)
{
    EXPECT_EQ(layoutItemTitle(settings), "Tabs on Top");
    EXPECT_EQ(foldItemTitle(settings), "Fold the Column");
    settings.set("layout", "top");
    EXPECT_EQ(layoutItemTitle(settings), "Tabs on the Side");
    // Folding while the tabs are on top also moves them back to the side.
    foldOrUnfoldColumn(settings);
    EXPECT_EQ(settings.stringValue("layout"), "side");
    EXPECT_TRUE(settings.boolValue("folded"));
    EXPECT_EQ(foldItemTitle(settings), "Unfold the Column");
    switchTabsLayout(settings);
    EXPECT_EQ(settings.stringValue("layout"), "top");
}
