/*
 * Checks what buildPaletteItems offers for a given text, mode and window. Empty text gives the
 * clipboard, recent and closed tabs and a few actions; a leading ">" lists commands and a leading
 * "?" turns to the assistant; other text is matched against tabs, history and bookmarks, with the
 * search row placed by the kind of text. The order of the groups is part of the result, so several
 * cases compare the whole list of headings. The test class registers a command provider for as
 * long as it lives.
 */
#include "PaletteFixture.h"

#include "palette/Action.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// The commands the empty-text actions name, with search words, as a provider adds them.
class PaletteItems : public PaletteFixture {
protected:
    PaletteItems()
    {
        // The lambda copies commands at each build, so rows pushed later, here or in a test, are
        // picked up.
        paletteCommandProviders().push_back([this](Browser&) { return commands; });
        for (const char* id : {"arc", "shortcuts", "settings", "tidy", "reader", "hide", "split"})
            commands.push_back(Action{id, std::string("Command ") + id, "", "gearshape", "", "", [this, id] { asked.push_back(id); }});
    }
    // The provider captures this, so it must be gone before the fixture is. pop_back takes off the
    // last one added, so a test that registers another has to remove it first.
    ~PaletteItems() override { paletteCommandProviders().pop_back(); }

    std::vector<Action> commands;
};

} // namespace

TEST_F(PaletteItems, empty_text_lists_recent_and_closed_tabs_and_actions_by_the_number_of_tabs)
{
    // With no tab open the actions are arc, shortcuts and settings; with four tabs they turn to
    // the page, and with seven tidy comes first.
    auto none = build("");
    EXPECT_EQ(titles(none), (std::vector<std::string>{"Actions"}));
    EXPECT_EQ(ids(none[0]), (std::vector<std::string>{"a:arc", "a:shortcuts", "a:settings"}));

    std::vector<Tab*> tabs;
    for (int i = 0; i < 4; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".test/", "Tab " + std::to_string(i)));
    b->selectTab(*tabs[3]);
    auto four = build("");
    ASSERT_EQ(titles(four), (std::vector<std::string>{"Recent tabs", "Actions"}));
    // Newest first, and the current tab (the newest) left out.
    std::vector<std::string> recent;
    for (const auto& item : four[0].items)
        recent.push_back(item.title);
    EXPECT_EQ(recent, (std::vector<std::string>{"Tab 2", "Tab 1", "Tab 0"}));
    EXPECT_EQ(ids(four[1]), (std::vector<std::string>{"a:reader", "a:hide", "a:split", "a:settings"}));

    for (int i = 4; i < 7; ++i)
        add("https://t" + std::to_string(i) + ".test/", "Tab " + std::to_string(i));
    auto seven = build("");
    EXPECT_EQ(seven[0].items.size(), 5u);
    EXPECT_EQ(ids(seven.back()).front(), "a:tidy");
}

TEST_F(PaletteItems, the_four_most_recently_closed_tabs_come_back_newest_first)
{
    Tab& keep = add("https://keep.test/", "Keep");
    b->selectTab(keep);
    for (int i = 1; i <= 10; ++i)
        add("https://www.closed" + std::to_string(i) + ".test/", i == 10 ? "" : "Closed " + std::to_string(i));
    // Closing from the back takes the tenth tab first and Closed 1 last. Newest closed first
    // therefore reads Closed 1 to Closed 4, and the other six are not shown.
    while (b->tabs().size() > 1)
        b->closeTab(b->tabs().back().get());
    b->selectTab(*b->tabs()[0]);
    auto groups = build("");
    const PaletteGroup* closed = group(groups, "Recently closed");
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->items.size(), 4u);
    std::vector<std::string> shown;
    for (const auto& item : closed->items)
        shown.push_back(item.title);
    EXPECT_EQ(shown, (std::vector<std::string>{"Closed 1", "Closed 2", "Closed 3", "Closed 4"}))
        << "tabs closed from the end: the last one closed is the first one opened";
    EXPECT_EQ(closed->items[0].sub, "closed1.test");
    closed->items[0].run(true);
    EXPECT_EQ(b->activeTab()->record().url, "https://www.closed1.test/");
}

TEST_F(PaletteItems, a_clipboard_address_offers_paste_and_go_but_never_a_script_or_a_long_text)
{
    struct Case {
        std::optional<std::string> clipboard;
        bool offered;
    };
    const Case cases[] = {
        {"https://paste.test/a", true},
        {"  paste.test/b \n", true},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"two words", false},
        {"https://a.test/" + std::string(2048 - 15, 'x'), false},
        {"https://a.test/" + std::string(2047 - 15, 'x'), true},
        {"https://a.test/x y", false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        clipboard = c.clipboard;
        auto groups = build("");
        // The list has a front even when nothing is offered, because empty text still gives the
        // Actions group. Looking there also pins the offer to the top.
        EXPECT_EQ(groups.front().id == "Clipboard", c.offered) << c.clipboard.value_or("none");
    }
    clipboard = "https://paste.test/a";
    auto groups = build("");
    EXPECT_EQ(groups[0].items[0].title, "Paste and Go");
    EXPECT_EQ(groups[0].items[0].sub, "paste.test");
    groups[0].items[0].run(true);
    ASSERT_TRUE(b->activeTab());
    EXPECT_EQ(b->activeTab()->record().url, "https://paste.test/a");
}

TEST_F(PaletteItems, command_mode_lists_or_scores_the_commands)
{
    for (int i = 0; i < 10; ++i)
        commands.push_back(Action{"extra" + std::to_string(i), "Extra " + std::to_string(i), "", "plus", "", "", {}});
    auto all = build(">");
    ASSERT_EQ(titles(all), (std::vector<std::string>{"Commands"}));
    // The catalogue, the seven commands and the ten extras come to more than 14, so the bare list
    // is cut at 14 rows.
    EXPECT_EQ(all[0].items.size(), 14u);
    EXPECT_EQ(all[0].items[0].id, "a:new") << "the catalogue's own commands come first";

    auto none = build("> zzzzqqq");
    // When nothing matches, the group stays with no rows; the palette doesn't fall back to a
    // search row.
    ASSERT_EQ(titles(none), (std::vector<std::string>{"Commands"}));
    EXPECT_TRUE(none[0].items.empty());

    auto some = build(">extra 3");
    ASSERT_FALSE(some[0].items.empty());
    EXPECT_EQ(some[0].items[0].id, "a:extra3");
}

TEST_F(PaletteItems, questions_ask_the_assistant_or_explain_why_they_cannot)
{
    auto off = build("? why");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(ids(off[0]), (std::vector<std::string>{"noai"}));
    EXPECT_EQ(off[0].items[0].title, "Set up AI to ask questions");
    EXPECT_EQ(off[0].items[0].sub, "Settings › AI");

    turnOnAI();
    struct Case {
        const char* q;
        const char* group;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"?", "Ask AI", {"sc:?"}},
        {"??", "Ask AI", {"sc:?"}},
        {"? what is this", "Ask AI", {"askpage", "browse"}},
        {"?? best pizza", "Browse for Me", {"browse"}},
        {"???word", "Browse for Me", {"browse"}},
    };
    for (const auto& c : cases) {
        auto groups = build(c.q);
        ASSERT_EQ(groups.size(), 1u) << c.q;
        EXPECT_EQ(groups[0].id, c.group) << c.q;
        EXPECT_EQ(ids(groups[0]), c.ids) << c.q;
    }
    auto asking = build("?  what is this ");
    EXPECT_EQ(asking[0].items[0].title, "what is this");
    EXPECT_EQ(asking[0].items[0].sub, "Ask AI");
    asking[0].items[0].run(true);
    EXPECT_EQ(asked, (std::vector<std::string>{"ask:what is this"}));

    auto privateWindow = open(Privacy::Private);
    auto groups = build("? what", PaletteMode::Search, {}, {}, privateWindow.get());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].items[0].title, "AI is off in private windows");
    EXPECT_EQ(groups[0].items[0].sub, "");
    groups[0].items[0].run(false);
    EXPECT_EQ(asked.size(), 1u) << "the private row does nothing";
}

TEST_F(PaletteItems, typed_text_places_the_search_row_by_what_the_text_is)
{
    turnOnAI();
    struct Case {
        const char* q;
        std::vector<std::string> groups;
    };
    // A sum keeps the search row first with the result after it, while a site shortcut or an
    // address takes the search row's place. The single letter x gets no AI group, and suggestions
    // appear just for the case that passes some in.
    const Case cases[] = {
        {"2+3*4", {"Search", "Calculator", "AI"}},
        {"yt cats", {"YouTube"}},
        {"example.com/page", {"Go to"}},
        {"what is rust", {"Search", "AI"}},
        {"close all news tabs", {"Search", "AI"}},
        {"x", {"Search", "Site shortcuts"}},
        {"rustlang", {"Search", "DuckDuckGo suggestions", "AI"}},
    };
    for (const auto& c : cases) {
        auto groups = build(c.q, PaletteMode::Search, c.q == std::string("rustlang") ? std::vector<std::string>{"rust language"} : std::vector<std::string>{});
        EXPECT_EQ(titles(groups), c.groups) << c.q;
    }
    auto calc = build("2+3*4");
    // Multiplication goes first: 3 * 4 is 12, and 2 more makes 14. The copied text leaves out the
    // "= ".
    EXPECT_EQ(calc[1].items[0].title, "= 14");
    calc[1].items[0].run(false);
    EXPECT_EQ(clipboard, std::optional<std::string>("14"));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Copied 14"));

    auto shortcut = build("yt cats");
    EXPECT_EQ(shortcut[0].items[0].title, "cats");
    EXPECT_EQ(shortcut[0].items[0].sub, "Search YouTube");

    auto address = build("example.com/page");
    EXPECT_EQ(address[0].items[0].sub, "Open address");
    EXPECT_EQ(address[0].items[0].url, std::optional<std::string>("example.com/page"));

    // A text that reads as an order about tabs gets the cmd row first and no browse row; a
    // question gets browse last instead.
    EXPECT_EQ(ids(build("close all news tabs")[1]), (std::vector<std::string>{"cmd", "ask", "agent"}));
    EXPECT_EQ(ids(build("what is rust")[1]), (std::vector<std::string>{"ask", "agent", "browse"}));

    settings.set("engine", "google");
    EXPECT_EQ(build("rust")[0].items[0].sub, "Search Google");
}

TEST_F(PaletteItems, a_match_of_1250_moves_the_search_row_to_the_end_and_1249_keeps_it_first)
{
    Uuid other = Uuid::random();
    // Another space: no bonus, so the title's prefix score is the whole score.
    Tab& strong = add("https://strong.test/", "abc" + std::string(247, 'x'), other);
    // The title is 3 + 247 = 250 characters and scores 1250, just enough to put Tabs ahead of the
    // search row. One more character costs one point, and at 1249 the search row leads again.
    auto groups = build("abc");
    EXPECT_EQ(titles(groups), (std::vector<std::string>{"Tabs", "Search"}));
    strong.updateRecord([](TabRecord& r) { r.title += "x"; });
    EXPECT_EQ(titles(build("abc")), (std::vector<std::string>{"Search", "Tabs"}));
    EXPECT_EQ(titles(build("abc.test")).front(), "Go to") << "an address keeps the search row first";
}

TEST_F(PaletteItems, a_completion_puts_a_top_hit_in_place_of_the_search_row)
{
    auto groups = build("exa", PaletteMode::Search, {}, std::string("example.com"));
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0].id, "Top hit");
    EXPECT_EQ(ids(groups[0]), (std::vector<std::string>{"complete", "go"}));
    EXPECT_EQ(groups[0].items[0].url, std::optional<std::string>("https://example.com"));
    EXPECT_FALSE(group(groups, "Search"));
    EXPECT_EQ(build("example.com", PaletteMode::Search, {}, std::string("example.com"))[0].id, "Go to")
        << "a completion with nothing left to add is no top hit";
}

TEST_F(PaletteItems, an_open_page_is_offered_as_its_tab_and_not_again_from_history_or_bookmarks)
{
    history.recordVisit("https://open.test/", "Open page", WindowKind::Ordinary);
    history.recordVisit("https://shut.test/", "Shut page", WindowKind::Ordinary);
    bookmarks.add("https://open.test/", "Open page");
    bookmarks.add("https://marked.test/", "Page marked");
    // The tab is put in a random, unknown space: an open page still hides its history and bookmark
    // rows, though its tab is not in the active space.
    add("https://open.test/", "Open page", Uuid::random());
    auto groups = build("page");
    ASSERT_TRUE(group(groups, "Tabs"));
    ASSERT_TRUE(group(groups, "History"));
    ASSERT_TRUE(group(groups, "Bookmarks"));
    EXPECT_EQ(ids(*group(groups, "History")), (std::vector<std::string>{"h:https://shut.test/"}));
    EXPECT_EQ(group(groups, "Bookmarks")->items.size(), 1u);
    EXPECT_EQ(group(groups, "Bookmarks")->items[0].title, "Page marked");
    EXPECT_EQ(group(groups, "Tabs")->items[0].sub, "") << "a tab of no known space has no sub";

    auto privateWindow = open(Privacy::Private);
    // The stores are the same as before; it is the private window that drops History while keeping
    // Bookmarks.
    auto inPrivate = build("page", PaletteMode::Search, {}, {}, privateWindow.get());
    EXPECT_FALSE(group(inPrivate, "History"));
    EXPECT_TRUE(group(inPrivate, "Bookmarks"));
}

TEST_F(PaletteItems, a_page_title_is_a_row_title_as_it_stands)
{
    history.recordVisit("https://bold.test/", "<b>x</b>", WindowKind::Ordinary);
    auto groups = build("bold");
    ASSERT_TRUE(group(groups, "History"));
    // The title is neither escaped nor stripped on the way, so whatever draws the row has to treat
    // it as plain text and not as markup.
    EXPECT_EQ(group(groups, "History")->items[0].title, "<b>x</b>");
}

TEST_F(PaletteItems, suggestions_equal_to_the_text_are_not_repeated)
{
    auto groups = build("rust", PaletteMode::Search, {"RUST", "rust book", "rust lang", "rusty", "rust 5th"});
    const PaletteGroup* suggested = group(groups, "DuckDuckGo suggestions");
    ASSERT_TRUE(suggested);
    // "RUST" equals the typed text when case is ignored and is dropped. Three of the remaining
    // four are shown; "rust 5th" is not.
    EXPECT_EQ(ids(*suggested), (std::vector<std::string>{"s:rust book", "s:rust lang", "s:rusty"}));

    auto only = build("rust", PaletteMode::Search, {"Rust"});
    ASSERT_TRUE(group(only, "DuckDuckGo suggestions"));
    // The group is kept even when dropping the repeat leaves it empty, so code that takes its
    // first row must check for one.
    EXPECT_TRUE(group(only, "DuckDuckGo suggestions")->items.empty());
}

TEST_F(PaletteItems, address_mode_leaves_the_current_tab_out_of_the_tabs)
{
    Tab& current = add("https://here.test/", "Here page");
    add("https://there.test/", "There page");
    b->selectTab(current);
    auto groups = build("page", PaletteMode::Address);
    ASSERT_TRUE(group(groups, "Tabs"));
    EXPECT_EQ(group(groups, "Tabs")->items.size(), 1u);
    EXPECT_EQ(group(groups, "Tabs")->items[0].title, "There page");
    // The same text in Search mode finds both tabs, so it is the mode that left the current one
    // out.
    EXPECT_EQ(group(build("page"), "Tabs")->items.size(), 2u);
}

TEST_F(PaletteItems, a_tab_of_the_active_space_that_matches_nothing_is_not_listed)
{
    add("https://unrelated.test/", "Unrelated");
    Tab& other = add("https://words.test/", "Words", Uuid::random());
    // Being in the active space helps a tab's rank, but that alone must not list a tab whose text
    // doesn't match.
    auto groups = build("qqzz");
    EXPECT_FALSE(group(groups, "Tabs"));
    // Among matches the active space's tab goes first.
    add("https://words.test/", "Words");
    // Both tabs have the same title and address, so the space is what decides the order.
    groups = build("words");
    ASSERT_TRUE(group(groups, "Tabs"));
    ASSERT_EQ(group(groups, "Tabs")->items.size(), 2u);
    EXPECT_NE(group(groups, "Tabs")->items[0].id, "t:" + other.record().id.string());
}

TEST_F(PaletteItems, a_tab_row_names_its_host_in_the_active_space_and_its_space_elsewhere)
{
    b->addSpace("Work");
    Uuid work = b->spaces().back().id;
    // add() without a space uses the active one, so the first space is put in front before the
    // tabs are made.
    b->selectSpace(b->spaces().front().id);
    add("https://www.here.test/a", "Report here");
    add("https://there.test/b", "Report there", work);
    auto groups = build("report");
    ASSERT_TRUE(group(groups, "Tabs"));
    std::vector<std::string> subs;
    for (const auto& item : group(groups, "Tabs")->items)
        subs.push_back(item.sub);
    EXPECT_EQ(subs, (std::vector<std::string>{"here.test", "Work"}));
}
