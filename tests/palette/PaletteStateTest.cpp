/*
 * Drives a PaletteState against the fixture's window, targets and clock, and checks the selected
 * row, the field's text and the page loaded ahead. Most tests open the palette, set text, choose a
 * row, then run it or take its completion. Results are read from the state and from the window
 * itself: its overlay, tabs and preloadedURL. The window's overlay and the state are opened and
 * closed separately, so a test that closes the palette does both. Waiting is done by advancing the
 * fixture's clock, not by sleeping.
 */
#include "PaletteFixture.h"

#include "palette/Action.h"
#include "palette/PaletteState.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class PaletteStateTest : public PaletteFixture {
protected:
    // Members are built before this body runs, so state already exists when AI is turned on.
    PaletteStateTest() { turnOnAI(); }

    // Opens the palette the way the window does: the overlay first, then the state.
    PaletteState& openPalette(PaletteMode mode)
    {
        // The overlay is kept by the window, not by the state. Tests read b->overlay() to tell
        // whether running a row closed the palette.
        b->setOverlay(Overlay{mode});
        state.open(mode);
        return state;
    }
    // With no selected row this gives an empty string, so a comparison with a row id fails cleanly
    // instead of dereferencing null.
    std::string selectedID() const { return state.selectedRow() ? state.selectedRow()->id : ""; }

    // b is dereferenced while the fixture is being constructed, so the base class must have made
    // the window in its constructor; SetUp would run too late.
    PaletteState state{*b, targets, time};
};

} // namespace

TEST_F(PaletteStateTest, the_selection_wraps_both_ways_and_typing_brings_it_back_to_the_first_row)
{
    for (int i = 0; i < 3; ++i)
        add("https://page" + std::to_string(i) + ".test/", "Page " + std::to_string(i));
    openPalette(PaletteMode::Search);
    state.setText("page");
    size_t n = state.rows().size();
    // Three rows are the least that tell the directions apart: with two, a step back from row 0
    // and a step forward would both land on row 1.
    ASSERT_GE(n, 3u);
    // From row 0 a step of -1 lands on the last row, so with three rows the selection goes 0, 2,
    // 0, 1 over these moves.
    state.moveSelection(-1);
    EXPECT_EQ(state.selection(), n - 1);
    state.moveSelection(1);
    EXPECT_EQ(state.selection(), 0u);
    state.moveSelection(1);
    EXPECT_EQ(state.selection(), 1u);
    // The added space is enough to count as a new text, which takes the selection from row 1 back
    // to row 0.
    state.setText("page ");
    EXPECT_EQ(state.selection(), 0u);

    // With no rows the selection stays at 0, an index that names no row. Moving and running must
    // both cope with that.
    state.setText("> zzzqqq");
    EXPECT_TRUE(state.rows().empty());
    state.moveSelection(1);
    state.moveSelection(-1);
    EXPECT_EQ(state.selection(), 0u);
    state.runSelected(false);
    EXPECT_TRUE(b->overlay()) << "no row: nothing runs and the palette stays";
}

TEST_F(PaletteStateTest, a_row_opens_in_the_current_tab_only_in_address_mode_without_ctrl)
{
    struct Case {
        PaletteMode mode;
        bool current;
        bool ctrl;
        bool newTab;
    };
    // The current tab is reused only when three things hold together: address mode, a current tab
    // and no Ctrl. The first case has all three, and each later case changes one of them.
    const Case cases[] = {
        {PaletteMode::Address, true, false, false},
        {PaletteMode::Address, true, true, true},
        {PaletteMode::Address, false, false, true},
        {PaletteMode::Search, true, false, true},
        {PaletteMode::NewTab, true, false, true},
    };
    for (const auto& c : cases) {
        // The cases share one window, so the overlay and tabs of the previous case are cleared
        // first. A tab left selected would spoil the case that needs no current tab.
        b->setOverlay(std::nullopt);
        // The loop ends only if closeTab takes the tab out of tabs() before it returns.
        while (!b->tabs().empty())
            b->closeTab(b->tabs().back().get());
        if (c.current)
            b->selectTab(add("https://current.test/"));
        openPalette(c.mode);
        EXPECT_EQ(state.opensNewTab(c.ctrl), c.newTab);
    }

    history.recordVisit("https://visited.test/", "Visited", WindowKind::Ordinary);
    Tab& current = add("https://current.test/");
    b->selectTab(current);
    openPalette(PaletteMode::Address);
    // Address mode opens with the current tab's address in the field; setText then replaces it
    // whole.
    EXPECT_EQ(state.text(), "https://current.test/");
    state.setText("visited");
    // The id of a history row is "h:" followed by the full address.
    auto at = std::ranges::find_if(state.rows(), [](const PaletteItem* r) { return r->id == "h:https://visited.test/"; });
    ASSERT_NE(at, state.rows().end());
    state.select(static_cast<size_t>(at - state.rows().begin()));
    // The last case above left its tab open, so the count is compared with the one taken here. An
    // equal count and a changed address on the same tab show that the page opened in place.
    size_t before = b->tabs().size();
    state.runSelected(false);
    EXPECT_FALSE(b->overlay());
    EXPECT_EQ(b->tabs().size(), before);
    EXPECT_EQ(current.record().url, "https://visited.test/");
}

TEST_F(PaletteStateTest, tab_and_right_take_a_shortcut_or_the_shown_completion)
{
    openPalette(PaletteMode::Search);
    state.setText("yo");
    // The completion is the whole site, while the suffix is just the part after the typed text:
    // "yo" and "utube.com".
    ASSERT_EQ(state.completion(), std::optional<std::string>("youtube.com"));
    EXPECT_EQ(state.completionSuffix(), "utube.com");
    EXPECT_TRUE(state.takeRight());
    EXPECT_EQ(state.text(), "youtube.com");
    EXPECT_FALSE(state.takeRight()) << "no ghost: the caret moves";
    EXPECT_FALSE(state.takeTab());

    // The match ignores case: four letters are typed, so the suffix starts at the fifth,
    // "ube.com". Taking the completion replaces the whole field, and the typed capitals go with
    // it.
    state.setText("YouT");
    EXPECT_EQ(state.completionSuffix(), "ube.com");
    EXPECT_TRUE(state.takeTab());
    EXPECT_EQ(state.text(), "youtube.com") << "the completion is taken in lower case";

    // Deleting drops the completion; typing the letter again brings it back.
    state.setText("yo");
    // "y" alone could be completed, since youtube.com begins with it. What prevents it is that the
    // text became shorter, so the state has to compare the new text with the one before.
    state.setText("y");
    EXPECT_FALSE(state.completion());
    state.setText("yo");
    EXPECT_TRUE(state.completion());
    state.setText("yt ca");
    EXPECT_FALSE(state.completion()) << "a keyword is never completed";

    state.setText("wiki");
    auto sc = std::ranges::find_if(state.rows(), [](const PaletteItem* r) { return r->id == "sc:w"; });
    ASSERT_NE(sc, state.rows().end());
    // On a selected shortcut row, Tab fills in the keyword and a space, "w ", ready for the words
    // to search.
    state.select(static_cast<size_t>(sc - state.rows().begin()));
    EXPECT_TRUE(state.takeTab());
    EXPECT_EQ(state.text(), "w ");
    EXPECT_TRUE(b->overlay());
    state.setText("wiki");
    // Setting the text builds the rows anew, so the row is looked up again instead of using the
    // earlier iterator.
    sc = std::ranges::find_if(state.rows(), [](const PaletteItem* r) { return r->id == "sc:w"; });
    state.select(static_cast<size_t>(sc - state.rows().begin()));
    state.runSelected(false);
    EXPECT_EQ(state.text(), "w ");
    EXPECT_TRUE(b->overlay()) << "Return on a shortcut row keeps the palette open";
}

TEST_F(PaletteStateTest, a_prefilled_question_shows_the_hint_then_the_question_rows)
{
    openPalette(PaletteMode::Search);
    // With nothing after the question mark, the one row is the hint. Running it puts "? " in the
    // field, which is already there, so the text stays the same.
    state.prefill("? ");
    ASSERT_EQ(state.rows().size(), 1u);
    EXPECT_EQ(state.rows()[0]->id, "sc:?");
    state.runSelected(false);
    EXPECT_EQ(state.text(), "? ");
    state.setText("? why is the sky blue");
    ASSERT_EQ(state.rows().size(), 2u);
    EXPECT_EQ(state.rows()[0]->id, "askpage");
}

TEST_F(PaletteStateTest, only_a_visited_page_held_still_for_a_moment_is_loaded_ahead)
{
    history.recordVisit("https://one.test/", "One", WindowKind::Ordinary);
    history.recordVisit("https://two.test/", "Two", WindowKind::Ordinary);
    openPalette(PaletteMode::Search);
    state.setText(".test");
    // A lambda that returns a value can't use ASSERT_NE, so a missing row is reported with
    // EXPECT_NE and the index returned is one past the last row.
    auto index = [&](const std::string& id) {
        auto at = std::ranges::find_if(state.rows(), [&](const PaletteItem* r) { return r->id == id; });
        EXPECT_NE(at, state.rows().end()) << id;
        return static_cast<size_t>(at - state.rows().begin());
    };
    // The first row stands for the typed text itself. It stays selected for a whole second, well
    // over the 0.22 s needed, and still loads nothing.
    EXPECT_EQ(selectedID(), "go");
    time.advance(1);
    EXPECT_FALSE(b->preloadedURL()) << "typed text is never loaded ahead";

    // Moving fast loads nothing; holding still for 0.22 s loads the row.
    state.select(index("h:https://one.test/"));
    time.advance(0.1);
    state.select(index("h:https://two.test/"));
    // 0.25 s have passed since the first row was chosen but only 0.15 s since the second, so each
    // new selection must start the wait again. The next 0.1 s brings the second row to 0.25 s.
    time.advance(0.15);
    EXPECT_FALSE(b->preloadedURL());
    time.advance(0.1);
    EXPECT_EQ(b->preloadedURL(), std::optional<std::string>("https://two.test/"));

    // Closed for 3 s: dropped; open again before then: kept.
    b->setOverlay(std::nullopt);
    state.close();
    time.advance(2);
    openPalette(PaletteMode::Search);
    // Four seconds have now passed since the close, more than the three allowed, so reopening must
    // have cancelled the drop.
    time.advance(2);
    EXPECT_TRUE(b->preloadedURL());
    b->setOverlay(std::nullopt);
    state.close();
    time.advance(3.1);
    EXPECT_FALSE(b->preloadedURL());

    settings.set("searchSuggestions", false);
    openPalette(PaletteMode::Search);
    state.setText(".test");
    state.select(index("h:https://one.test/"));
    time.advance(1);
    EXPECT_FALSE(b->preloadedURL()) << "no loading ahead with suggestions switched off";
}

TEST_F(PaletteStateTest, a_private_window_loads_nothing_ahead)
{
    history.recordVisit("https://one.test/", "One", WindowKind::Ordinary);
    // The bookmark gives the private palette a row with a real page to hold still on, so an empty
    // result comes from the window being private and not from a lack of rows.
    bookmarks.add("https://one.test/", "One");
    auto privateWindow = open(Privacy::Private);
    PaletteState inPrivate(*privateWindow, targets, time);
    privateWindow->setOverlay(Overlay{PaletteMode::Search});
    inPrivate.open(PaletteMode::Search);
    inPrivate.setText("one");
    auto at = std::ranges::find_if(inPrivate.rows(), [](const PaletteItem* r) { return r->id.starts_with("b:"); });
    ASSERT_NE(at, inPrivate.rows().end());
    inPrivate.select(static_cast<size_t>(at - inPrivate.rows().begin()));
    time.advance(1);
    EXPECT_FALSE(privateWindow->preloadedURL());
}

TEST_F(PaletteStateTest, a_late_suggestion_answer_for_an_older_text_is_dropped)
{
    openPalette(PaletteMode::Search);
    state.setText("ru");
    state.setText("rus");
    // The first argument is the text the answer was asked for. It is "ru" while the field holds
    // "rus", so the answer is ignored; the matching one below is cut from eight entries to five.
    state.applySuggestions("ru", {"ruby"});
    EXPECT_TRUE(state.suggestions().empty());
    state.applySuggestions("rus", {"a", "b", "c", "d", "e", "f", "g", "h"});
    EXPECT_EQ(state.suggestions().size(), 5u);
}
