/*
 * Checks the split view, where a window shows two tabs side by side. split() holds the two ids
 * from left to right and is empty without a split. The current tab is tracked apart from that
 * pair, so a split can exist while the window shows a single tab. The tests open splits with
 * openSplit() or the splitWithURL() command, then read the pair, the ratio and the current tab.
 */
#include "BrowserFixture.h"

#include <cmath>

using namespace vimek;
using namespace vimek::test;

class Split : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    Tab& add(const std::string& url) { return b->openTab(b->makeTab(record(b->activeSpaceID(), url))); }
    std::vector<Uuid> ids(std::initializer_list<Tab*> tabs)
    {
        std::vector<Uuid> result;
        for (Tab* t : tabs)
            result.push_back(t->id());
        return result;
    }
};

TEST_F(Split, opening_beside_the_current_tab_loads_it_and_keeps_the_current_tab)
{
    Tab& a = add("a");
    Tab& c = add("c");
    b->openSplit(c, Side::Right); // no current tab: it is selected instead
    EXPECT_EQ(b->activeTab(), &c);
    EXPECT_TRUE(b->split().empty());

    b->openSplit(c, Side::Right); // the current tab itself
    EXPECT_TRUE(b->split().empty());

    // Clears any earlier toast, so the text checked below comes from this split.
    b->dismissToast();
    b->openSplit(a, Side::Left);
    EXPECT_EQ(b->split(), ids({ &a, &c }));
    EXPECT_TRUE(a.hasPage());
    EXPECT_EQ(b->activeTab(), &c);
    EXPECT_TRUE(b->isShowingSplit());
    EXPECT_EQ(b->toast(), "Split View. Drag the divider to resize, Ctrl+Alt+N to end it.");
}

TEST_F(Split, replacing_a_pane_keeps_or_resets_the_ratio)
{
    Tab& a = add("a");
    Tab& bTab = add("b");
    Tab& c = add("c");
    b->selectTab(bTab);
    b->openSplit(a, Side::Left); // [A, B], B current
    b->setSplitRatio(0.3);

    struct Case {
        Side side;
        std::vector<Uuid> split;
        double ratio;
        bool showing;
    };
    // On the left C replaces A beside the current B; on the right it replaces B itself,
    // so the window shows B alone and a later split starts even.
    for (const Case& k :
        { Case { Side::Left, ids({ &c, &bTab }), 0.3, true }, Case { Side::Right, ids({ &a, &c }), 0.5, false } }) {
        // Each round starts from [A, B] at 0.3. In the first round that split is already open; the
        // endSplit() at the bottom clears the way for the second.
        b->openSplit(a, Side::Left);
        b->setSplitRatio(0.3);
        b->openSplit(c, k.side);
        EXPECT_EQ(b->split(), k.split);
        EXPECT_DOUBLE_EQ(b->splitRatio(), k.ratio);
        // In the second case the current tab B is no longer in the pair [A, C], so the split
        // exists without being shown.
        EXPECT_EQ(b->isShowingSplit(), k.showing);
        EXPECT_EQ(b->activeTab(), &bTab);
        b->endSplit();
    }

    // [A, B] with A put on the right again: A is the tab that stays, nothing changes.
    b->openSplit(a, Side::Left);
    b->setSplitRatio(0.3);
    b->openSplit(a, Side::Right);
    EXPECT_EQ(b->split(), ids({ &a, &bTab }));
    EXPECT_DOUBLE_EQ(b->splitRatio(), 0.3);
}

TEST_F(Split, ending_selects_the_kept_tab_and_ignores_unknown_ids)
{
    Tab& a = add("a");
    Tab& c = add("c");
    b->selectTab(c);
    b->openSplit(a, Side::Left);
    // The id names the tab to stay with: C was current and A takes over.
    b->endSplit(a.id());
    EXPECT_TRUE(b->split().empty());
    EXPECT_EQ(b->activeTab(), &a);

    b->openSplit(c, Side::Right);
    // Lets the pending save run, so that a save pending afterwards can only come from endSplit().
    time.advance(1);
    EXPECT_FALSE(b->savePending());
    // An id that matches no tab still ends the split and asks for a save, but leaves the current
    // tab alone.
    b->endSplit(Uuid::random());
    EXPECT_TRUE(b->split().empty());
    EXPECT_EQ(b->activeTab(), &a);
    EXPECT_TRUE(b->savePending());
}

TEST_F(Split, the_ratio_is_clamped_and_never_holds_nan)
{
    struct Case {
        double given;
        double kept;
    };
    // The range is 0.2 to 0.8, so -4 becomes 0.2, and 7 and infinity become 0.8. NaN needs a rule
    // of its own: comparisons with it are false, so a plain clamp would let it through. It becomes
    // an even 0.5.
    for (const Case& k : { Case { 0.35, 0.35 }, Case { 0.0, 0.2 }, Case { -4, 0.2 }, Case { 1.0, 0.8 }, Case { 7, 0.8 },
             Case { std::nan(""), 0.5 }, Case { INFINITY, 0.8 } }) {
        b->setSplitRatio(k.given);
        EXPECT_DOUBLE_EQ(b->splitRatio(), k.kept) << k.given;
    }
}

TEST_F(Split, a_kept_peek_joins_the_space_shown_now_and_is_selected)
{
    Uuid first = b->activeSpaceID();
    b->keepPeekTab(); // no peek: nothing
    EXPECT_TRUE(b->tabs().empty());
    add("x");
    // The peek is not in tabs() yet and its record names the first space. Another space is active
    // by the time it is kept, so keeping it has to rewrite that field.
    b->setPeekTab(b->makeTab(record(first, "https://peek.example/")));
    b->addSpace("Later");
    b->keepPeekTab();
    EXPECT_FALSE(b->peekTab());
    ASSERT_EQ(b->tabs().size(), 2u);
    Tab& kept = *b->tabs().back();
    EXPECT_EQ(kept.record().url, "https://peek.example/");
    EXPECT_EQ(kept.record().space, b->activeSpaceID());
    EXPECT_NE(kept.record().space, first);
    EXPECT_EQ(b->activeTab(), &kept);
}

TEST_F(Split, closing_a_split_tab_ends_the_split)
{
    Tab& a = add("a");
    Tab& c = add("c");
    b->selectTab(c);
    b->openSplit(a, Side::Left);
    // C is current and A is the other pane. Losing the pane that is not current is enough to end
    // the split, since a pair needs both tabs.
    b->closeTab(&a);
    EXPECT_TRUE(b->split().empty());
}

TEST_F(Split, the_split_view_command_toggles_and_finds_a_tab_to_show_beside)
{
    Tab& a = add("https://a.example/");
    Tab& c = add("https://c.example/");
    b->selectTab(a);

    // Without an address the command takes a tab the window already has, here C, and loads it. The
    // count of two below shows that none was added.
    b->splitWithURL();
    EXPECT_EQ(b->split(), ids({&a, &c}));
    EXPECT_TRUE(c.hasPage());
    EXPECT_TRUE(b->isShowingSplit());
    EXPECT_EQ(b->tabs().size(), 2u);

    b->splitWithURL(); // pressed again: the split ends, the tabs stay
    EXPECT_TRUE(b->split().empty());
    EXPECT_EQ(b->tabs().size(), 2u);
    EXPECT_EQ(b->activeTab(), &a);
}

TEST_F(Split, with_no_other_tab_the_command_opens_an_empty_one_and_asks_for_its_address)
{
    Tab& only = add("https://only.example/");
    b->selectTab(only);
    b->splitWithURL();
    ASSERT_EQ(b->tabs().size(), 2u);
    ASSERT_EQ(b->split().size(), 2u);
    EXPECT_EQ(b->split()[0], only.id());
    EXPECT_EQ(b->tab(b->split()[1])->record().url, "");
    // Asserted first, because the next line dereferences the overlay.
    ASSERT_TRUE(b->overlay());
    EXPECT_EQ(b->overlay()->mode, PaletteMode::Address);
}

TEST_F(Split, an_address_opens_beside_the_current_tab_but_a_script_never_does)
{
    Tab& a = add("https://a.example/");
    b->selectTab(a);
    // The second entry has a leading space and capitals, which an exact comparison with the scheme
    // would miss. An empty address is refused too, unlike the call without an argument, which
    // finds or makes a tab.
    for (const char* refused : {"javascript:alert(1)", " JavaScript:void(document.cookie)", ""}) {
        b->splitWithURL(std::string(refused));
        EXPECT_EQ(b->tabs().size(), 1u) << refused;
        EXPECT_TRUE(b->split().empty()) << refused;
    }
    // The refusals left one tab and no split, so the counts of two come from this call alone.
    b->splitWithURL(std::string("https://b.example/page"));
    ASSERT_EQ(b->tabs().size(), 2u);
    ASSERT_EQ(b->split().size(), 2u);
    EXPECT_EQ(b->split()[0], a.id());
    EXPECT_EQ(b->tab(b->split()[1])->record().url, "https://b.example/page");
    EXPECT_DOUBLE_EQ(b->splitRatio(), 0.5);
}
