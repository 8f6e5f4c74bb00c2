/*
 * Checks the rows that buildQuickItems makes from the model's window and text and from the
 * fixture's targets. Each row carries a run function that calls back into the actions, which here
 * write a line to a list instead of opening anything. A test sets the text, compares ids, titles
 * or subtitles, runs some rows and then compares the list. The last test covers how the model
 * moves its selection.
 */
#include "../PaletteFixture.h"

#include "palette/quick/QuickModel.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// Little Vimek's rows for a window, with what each row asked for recorded.
class QuickItems : public PaletteFixture {
protected:
    QuickItems()
    {
        // The prefix records the flag given to run: true leaves "tab:" and false "mini:".
        actions.openText = [this](const std::string& text, bool newTab) { ran.push_back((newTab ? "tab:" : "mini:") + text); };
        actions.selectTab = [this](Tab& tab) { ran.push_back("select:" + tab.record().url); };
        actions.askAI = [this](Browser&, const std::string& q) { ran.push_back("ask:" + q); };
        actions.browseForMe = [this](Browser&, const std::string& q) { ran.push_back("browse:" + q); };
        actions.openAISettings = [this] { ran.push_back("settings:ai"); };
        model.reset(b);
    }

    std::vector<QRow> rows(const std::string& q, std::shared_ptr<Browser> window = nullptr)
    {
        // The model keeps its window between calls, so once a test has passed another window it
        // must pass b again to get back to it.
        if (window)
            model.reset(window);
        model.setQ(q);
        return buildQuickItems(model, targets, actions);
    }
    static std::vector<std::string> idsOf(const std::vector<QRow>& rows)
    {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.push_back(r.id);
        return out;
    }
    static std::vector<std::string> titlesOf(const std::vector<QRow>& rows)
    {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.push_back(r.title);
        return out;
    }

    QuickModel model;
    QuickActions actions;
    // Grows in the order rows are run and isn't cleared within a test, so a check at the end sees
    // all the calls so far.
    std::vector<std::string> ran;
};

} // namespace

TEST_F(QuickItems, empty_text_offers_paste_and_the_most_recent_web_tabs)
{
    for (int i = 0; i < 10; ++i)
        add("https://t" + std::to_string(i) + ".test/", "Tab " + std::to_string(i));
    // Added last, so it would lead the list if internal pages counted as recent tabs.
    add("vimek://settings", "Settings");
    clipboard = "https://paste.test/a";
    auto withPaste = rows("");
    EXPECT_EQ(titlesOf(withPaste), (std::vector<std::string>{"Paste and Go", "Tab 9", "Tab 8", "Tab 7", "Tab 6", "Tab 5"}));
    EXPECT_EQ(withPaste[0].sub, "paste.test");
    withPaste[0].run(false);
    // The flag makes no difference on a tab row: the tab is selected even with true.
    withPaste[1].run(true);
    EXPECT_EQ(ran, (std::vector<std::string>{"mini:https://paste.test/a", "select:https://t9.test/"}));

    clipboard = "plain words";
    // Six rows again, now all tabs: without the paste row a sixth tab takes its place, so the
    // limit is on the whole list and not on the tabs.
    EXPECT_EQ(rows("  ").size(), 6u) << "spaces alone are empty text; words on the clipboard give no paste row";
}

TEST_F(QuickItems, only_internal_pages_open_give_no_rows)
{
    add("vimek://settings", "Settings");
    add("about:blank", "");
    EXPECT_TRUE(rows("").empty());
}

TEST_F(QuickItems, a_question_asks_or_browses_only_where_ai_can_answer)
{
    struct Case {
        std::string q;
        bool ai;
        bool privateWindow;
        std::vector<std::string> ids;
        std::string title;
    };
    auto privateWindow = open(Privacy::Private);
    for (const Case& c : std::vector<Case>{
             {"?", true, false, {}, ""},
             {"? what is this", true, false, {"ask"}, "what is this"},
             {"??  q", true, false, {"browse"}, "q"},
             {"???word", true, false, {"browse"}, "word"},
             {"? anything", false, false, {"noai"}, "Set up AI to ask questions"},
             {"?", false, false, {"noai"}, "Set up AI to ask questions"},
             {"?? anything", true, true, {"noai"}, "Set up AI to ask questions"},
         }) {
        // Fresh targets undo the turnOnAI of the case before, but they also lose the clipboard
        // hook, which is set again on the next line.
        targets = PaletteTargets{};
        targets.clipboardText = [this] { return clipboard; };
        if (c.ai)
            turnOnAI();
        auto found = rows(c.q, c.privateWindow ? privateWindow : b);
        EXPECT_EQ(idsOf(found), c.ids) << c.q;
        if (!found.empty()) {
            EXPECT_EQ(found[0].title, c.title) << c.q;
        }
    }
    turnOnAI();
    // The last case left the model on the private window, where this row would offer the AI setup
    // instead; b is passed to return to the ordinary one.
    rows("?? cheap flights", b)[0].run(true);
    rows("? explain", b)[0].run(false);
    targets.aiAvailable = [] { return false; };
    rows("? x", b)[0].run(false);
    EXPECT_EQ(ran, (std::vector<std::string>{"browse:cheap flights", "ask:explain", "settings:ai"}));
}

TEST_F(QuickItems, typed_text_leads_with_its_own_row_then_tabs_history_and_bookmarks_by_score)
{
    // The tab and the bookmark share one title, so the typed text fits both equally and the kind
    // of row decides the order.
    Tab& tab = add("https://tab.test/", "Rust language");
    bookmarks.add("https://bookmark.test/", "Rust language");
    auto found = rows("Rust language");
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found[0].id, "go");
    EXPECT_EQ(found[0].sub, "Search DuckDuckGo");
    EXPECT_EQ(found[0].icon, "magnifyingglass");
    EXPECT_EQ(found[1].id, "t" + tab.record().id.string()) << "a tab gets 60 where a bookmark gets 30";
    EXPECT_EQ(found[2].sub, "bookmark.test");

    auto address = rows("example.test/path");
    EXPECT_EQ(address[0].sub, "Open address");
    EXPECT_EQ(address[0].icon, "globe");
    address[0].run(false);
    address[0].run(true);
    EXPECT_EQ(ran, (std::vector<std::string>{"mini:example.test/path", "tab:example.test/path"}));
}

TEST_F(QuickItems, history_rows_rank_by_position_and_stay_out_of_private_windows)
{
    // Entry 3 is recorded without a title for the check further down. Twelve pages fit "docs",
    // more than the list will show.
    for (int i = 0; i < 12; ++i)
        history.recordVisit("https://docs" + std::to_string(i) + ".test/", i == 3 ? "" : "Docs page " + std::to_string(i),
            WindowKind::Ordinary);
    auto found = rows("docs");
    EXPECT_EQ(found.size(), 6u) << "the text's row and five more";
    EXPECT_EQ(found[0].id, "go");
    for (size_t i = 1; i < found.size(); ++i)
        EXPECT_EQ(found[i].id.substr(0, 1), "h");
    bool untitled = false;
    for (const auto& r : rows("docs3"))
        untitled = untitled || (r.id == "hhttps://docs3.test/" && r.title == "https://docs3.test/");
    EXPECT_TRUE(untitled) << "an entry without a title shows its address";

    bookmarks.add("https://docs0.test/", "Docs bookmark");
    auto privateWindow = open(Privacy::Private);
    auto inPrivate = rows("docs", privateWindow);
    // One row for the typed text and one for the bookmark; the twelve visits add nothing.
    EXPECT_EQ(idsOf(inPrivate).size(), 2u);
    EXPECT_EQ(inPrivate[1].title, "Docs bookmark") << "bookmarks show in private windows, history does not";
}

TEST_F(QuickItems, one_page_known_twice_is_listed_once)
{
    // The two addresses end in /a and /b, so they count as one page without being equal; the title
    // and the host are what they share.
    history.recordVisit("https://same.test/a", "Same page", WindowKind::Ordinary);
    bookmarks.add("https://same.test/b", "Same page");
    auto found = rows("Same page");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].id, "hhttps://same.test/a") << "the history entry, scored higher, stays";
}

TEST_F(QuickItems, a_closed_window_leaves_no_rows)
{
    add("https://t.test/", "T");
    auto other = open();
    model.reset(other);
    // The model was given the window but must not keep it alive. With the window gone the result
    // is empty, and the tab open in b doesn't appear in its place.
    other.reset();
    EXPECT_TRUE(buildQuickItems(model, targets, actions).empty());
}

TEST(QuickModel, typing_selects_the_first_row_and_moves_wrap_both_ways)
{
    QuickModel m;
    // The second argument is the number of rows, as the model doesn't hold them. With three rows
    // the selection goes 0, 1, 2, 0 and then back to 2.
    m.moveSelection(1, 3);
    m.moveSelection(1, 3);
    EXPECT_EQ(m.sel(), 2);
    m.moveSelection(1, 3);
    EXPECT_EQ(m.sel(), 0);
    m.moveSelection(-1, 3);
    EXPECT_EQ(m.sel(), 2);
    // A count of zero has to be handled apart, because wrapping by a remainder would divide by
    // zero.
    m.moveSelection(1, 0);
    EXPECT_EQ(m.sel(), 2) << "no rows: nothing moves";
    m.setQ("a");
    EXPECT_EQ(m.sel(), 0);
}
