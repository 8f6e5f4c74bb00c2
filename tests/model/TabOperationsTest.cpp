/*
 * Checks where new tabs go, which tab takes over when one closes, and what selecting, stepping and
 * moving between spaces do. The tests build a list with add(), act on the window, and compare the
 * order of addresses, the current tab, the closed list and the requests to close the window.
 * Selecting a tab loads its page immediately but only queues the page's focus, so tests about
 * focus advance the fake clock before they look.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class TabOperations : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    // The after tab is a preference: a pinned tab and the end setting both override it.
    Tab& add(const std::string& url, bool pinned = false, const Tab* after = nullptr)
    {
        return b->openTab(b->makeTab(record(b->activeSpaceID(), url, pinned)), after);
    }
    std::vector<std::string> urls() const
    {
        std::vector<std::string> result;
        for (auto& t : b->tabs())
            result.push_back(t->record().url);
        return result;
    }
};

TEST_F(TabOperations, placement_next_end_and_pins_at_the_end)
{
    for (int i = 1; i <= 5; ++i)
        add("t" + std::to_string(i));
    // The pointer stays good while the list grows, because the list holds pointers to the tabs and
    // not the tabs themselves.
    Tab* third = b->tabs()[2].get();
    // The third tab is at index 2, so its new neighbour lands at 3.
    add("next", false, third);
    EXPECT_EQ(urls()[3], "next");
    add("pin", true, third);
    EXPECT_EQ(urls().back(), "pin");
    settings.set("newTabPosition", "end");
    add("end", false, third);
    EXPECT_EQ(urls().back(), "end");
}

TEST_F(TabOperations, selection_after_close_prefers_opener_then_next_then_last_pin)
{
    Tab& pin = add("pin", true);
    Tab& opener = add("opener");
    add("middle");
    Tab& child = add("child");
    Tab& after = add("after");
    // The opener wins over the tab called after, which is the next one in the list.
    child.opener = opener.id();
    b->selectTab(child);
    b->closeTab();
    EXPECT_EQ(b->activeTab(), &opener);

    settings.set("closeGoesBack", false);
    // Inserted behind the opener, it makes the list pin, opener, child2, middle, after. With
    // closeGoesBack off the opener is passed over and the next tab, middle, takes over.
    Tab& child2 = add("child2", false, &opener);
    child2.opener = opener.id();
    b->selectTab(child2);
    b->closeTab();
    EXPECT_EQ(b->activeTab()->record().url, "middle");
    (void)after;

    // Closing the last loose tab while it is current selects the last pin.
    Tab* last = b->activeTab();
    ASSERT_NE(last, nullptr);
    // Closes the others one at a time until the pin and the current tab remain. closeTab() changes
    // the list being walked, so the inner loop has to stop after each close and start afresh.
    while (b->tabs().size() > 2)
        for (auto& t : b->tabs())
            if (t.get() != last && t.get() != &pin) {
                b->closeTab(t.get());
                break;
            }
    ASSERT_EQ(b->activeTab(), last);
    b->closeTab();
    EXPECT_EQ(b->activeTab(), &pin);
    // These are child, child2, opener, after and middle, with the oldest first.
    ASSERT_EQ(b->closed().size(), 5u);
    EXPECT_EQ(b->closed().front().url, "child");
}

TEST_F(TabOperations, closing_a_pinned_tab_with_a_home_sends_it_home)
{
    // The home page's title as history keeps it, or none known.
    struct Case {
        std::optional<std::string> historyTitle;
        std::string title;
        std::string shown;
    };
    const Case cases[] = {
        {"Home", "Home", "Home"},
        {std::nullopt, "", "home.example"},
    };
    for (const auto& c : cases) {
        // Only the home address can have a title here. Looking up the page being left would give
        // none, and the first case would fail.
        services.visitTitle = [&](const std::string& url) {
            return url == "https://home.example/" ? c.historyTitle : std::nullopt;
        };
        auto w = open();
        Tab& pin = w->openTab(w->makeTab(record(w->activeSpaceID(), "https://home.example/", true)));
        pin.updateRecord([](TabRecord& r) {
            r.homeURL = "https://home.example/";
            r.url = "https://away.example/page";
            r.title = "Away";
        });
        Tab& loose = w->openTab(w->makeTab(record(w->activeSpaceID(), "loose")));
        w->selectTab(pin);
        // Makes sure the pin has a page to lose, so the check that it has none afterwards proves
        // that closing dropped it.
        pin.attachPage(std::make_unique<FakePage>());
        w->closeTab();
        EXPECT_EQ(w->tabs().size(), 2u);
        EXPECT_EQ(pin.record().url, "https://home.example/");
        EXPECT_EQ(pin.record().title, c.title) << "the page it left takes its title with it";
        // With no title known, the tab shows the host of its home address.
        EXPECT_EQ(pin.displayTitle(), c.shown);
        EXPECT_FALSE(pin.hasPage());
        EXPECT_FALSE(pin.savedState) << "nothing brings the page it left back when it is shown again";
        // Going home is not closing: both tabs stay and nothing enters the closed list, yet the
        // pin stops being the current tab.
        EXPECT_TRUE(w->closed().empty());
        EXPECT_EQ(w->activeTab(), &loose);
    }
}

TEST_F(TabOperations, last_tab_closes_the_window_by_the_rules)
{
    int requests = 0;
    b->closeRequested().connect([&] { ++requests; });
    b->selectTab(add("only"));
    // With the setting untouched the window stays open without tabs, so no request is sent.
    b->closeTab();
    EXPECT_EQ(requests, 0);
    settings.set("keepWindowOnLastTab", false);
    b->selectTab(add("again"));
    b->closeTab();
    EXPECT_EQ(requests, 1);

    auto p = open(Privacy::Private);
    int privateRequests = 0;
    p->closeRequested().connect([&] { ++privateRequests; });
    // Turned back on to show that a private window ignores it and asks to close with its last tab
    // anyway.
    settings.set("keepWindowOnLastTab", true);
    p->selectTab(p->openTab(p->makeTab(record(p->activeSpaceID(), "x"))));
    p->closeTab();
    EXPECT_EQ(privateRequests, 1);
}

TEST_F(TabOperations, stepping_skips_folders_and_wraps_and_ctrl_nine_takes_the_last)
{
    Tab& a = add("a");
    Tab& inFolder = add("folder");
    Tab& c = add("c");
    TabFolder folder;
    folder.name = "F";
    b->updateSpace(b->activeSpaceID(), [&](Space& s) { s.folders = std::vector<TabFolder>{folder}; });
    // The tab joins the folder by id, which leaves a and c as the places that stepping visits.
    inFolder.updateRecord([&](TabRecord& r) { r.folder = folder.id; });

    b->stepTab(1); // no current tab: the second entry
    EXPECT_EQ(b->activeTab(), &c);
    // A step past the end wraps to a, and the step back from there wraps to c.
    b->stepTab(1);
    EXPECT_EQ(b->activeTab(), &a);
    b->stepTab(-1);
    EXPECT_EQ(b->activeTab(), &c);

    for (int i = 0; i < 10; ++i)
        add("more" + std::to_string(i));
    // Indexes count from zero, so 8 is the ninth place. With nine or more entries the ninth is
    // taken; with fewer, 8 stands for the last.
    b->selectTabAtIndex(8);
    EXPECT_EQ(b->activeTab(), b->keyboardOrder()[8]);
    while (b->tabs().size() > 4)
        b->closeTab(b->tabs().back().get());
    b->selectTabAtIndex(8); // four entries: the last
    EXPECT_EQ(b->activeTab(), b->keyboardOrder().back());
    Tab* before = b->activeTab();
    // Index 4 has no such fallback: at most four entries remain, so the place is empty and the
    // current tab stays.
    b->selectTabAtIndex(4); // nothing at the fifth place
    EXPECT_EQ(b->activeTab(), before);
}

TEST_F(TabOperations, favorite_of_another_space_does_not_switch_space)
{
    Uuid first = b->activeSpaceID();
    Tab& fav = add("fav");
    fav.updateRecord([](TabRecord& r) { r.favorite = true; });
    b->addSpace("B");
    Uuid second = b->activeSpaceID();
    ASSERT_NE(first, second);
    b->selectTab(fav);
    EXPECT_EQ(b->activeSpaceID(), second);
    // The favorite was opened in the first space, yet the second space records it as its current
    // tab.
    EXPECT_EQ(b->activeSpace().activeTab, fav.id());
    EXPECT_EQ(b->activeTab(), &fav);
}

TEST_F(TabOperations, selecting_loads_the_tab_and_leaving_takes_a_preview)
{
    Tab& one = add("https://one.example/");
    Tab& two = add("https://two.example/");
    b->selectTab(one);
    ASSERT_TRUE(one.hasPage());
    EXPECT_FALSE(two.hasPage());
    time.advance(5);
    b->selectTab(two);
    EXPECT_TRUE(two.hasPage());
    EXPECT_TRUE(one.preview());
    // Compared before the clock moves again, since leaving is stamped with the time of the switch.
    EXPECT_EQ(b->leftAt().at(one.id()), time.now());
    // The queued focus runs during this short advance.
    time.advance(0.01);
    EXPECT_EQ(static_cast<FakePage*>(two.page())->focusCount, 1);
}

// A double-click on a background row selects its tab with the first click and starts the
// rename with the second; the page focus the selection queued must not take the keyboard
// from the rename field when the main loop runs it only after both clicks.
TEST_F(TabOperations, a_rename_started_before_the_queued_page_focus_keeps_the_keyboard)
{
    Tab& one = add("https://one.example/");
    Tab& two = add("https://two.example/");
    b->selectTab(one);
    // Runs the focus queued for the first tab, so that the second tab's focus is the one still
    // waiting when the rename starts.
    time.advance(0.01);
    b->selectTab(two);
    b->setRenamingTab(two.id());
    // The queued focus comes due here and finds the rename already under way.
    time.advance(0.01);
    EXPECT_EQ(static_cast<FakePage*>(two.page())->focusCount, 0);
    EXPECT_EQ(b->renamingTab(), two.id());
}

// A settings file from an older version may still switch on floating the video of the tab
// left; the engine floats none, so leaving a tab runs nothing in its page.
TEST_F(TabOperations, a_stored_float_on_leave_runs_nothing_in_the_tab_left)
{
    settings.set("floatOnLeave", true);
    Tab& one = add("https://one.example/");
    Tab& two = add("https://two.example/");
    b->selectTab(one);
    ASSERT_TRUE(one.hasPage());
    auto& left = *static_cast<FakePage*>(one.page());
    // Counted before leaving, because loading and selecting the tab may already have run scripts.
    // What matters is that the counts do not grow.
    auto scripts = left.scripts.size();
    auto bodies = left.asyncBodies.size();
    b->selectTab(two);
    EXPECT_EQ(left.scripts.size(), scripts);
    EXPECT_EQ(left.asyncBodies.size(), bodies);
}

TEST_F(TabOperations, the_current_tab_is_the_spaces_own_or_a_favorite_and_nothing_else)
{
    Tab& first = add("first");
    Tab& second = add("second");
    Tab& favorite = add("favorite");
    const Uuid home = b->activeSpaceID();
    b->addSpace("Work");
    const Uuid work = b->activeSpaceID();
    ASSERT_NE(work, home);
    b->selectSpace(home);

    // Each step, then the tab the window shows; every tab is asked whether it is current.
    struct Case {
        const char* what;
        std::function<void()> step;
        Tab* shown;
    };
    // The order matters, as each step builds on the state left by the one before. The favorite
    // shown in Work by the fourth case loses its mark in the fifth; it belongs to the home space,
    // so without the mark it is no tab of Work.
    const Case cases[] = {
        {"the selected tab of the space", [&] { b->selectTab(second); }, &second},
        {"another tab selected", [&] { b->selectTab(first); }, &first},
        {"a favorite selected", [&] {
             b->toggleFavorite(&favorite);
             b->selectTab(favorite);
         }, &favorite},
        {"the favorite shown in another space", [&] { b->selectSpace(work); b->selectTab(favorite); }, &favorite},
        {"that favorite no longer one", [&] { b->toggleFavorite(&favorite); }, nullptr},
        {"the space's current tab moved to another space", [&] {
             b->selectSpace(home);
             b->selectTab(second);
             b->moveTabToSpace(second, work);
         }, nullptr},
    };
    for (const Case& c : cases) {
        c.step();
        if (c.shown) {
            ASSERT_EQ(b->activeTab(), c.shown) << c.what;
        }
        // Asking each tab, not just the expected one, also catches a tab that wrongly reports
        // itself as current, and holds isCurrentTab() to the answer of activeTab().
        for (const auto& t : b->tabs())
            EXPECT_EQ(b->isCurrentTab(*t), t.get() == b->activeTab()) << c.what << ": " << t->record().url;
    }
}
