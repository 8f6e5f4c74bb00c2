/*
 * Tests the find bar's state in Browser against a fake page that records searches and scripts. A
 * search runs in two steps: the engine reports whether it found the text, and after a hit a script
 * in the page is asked for the count. The tests play both answers by hand, in that order, and
 * check the counter and the miss mark. They also cover switching tabs, closing the bar, late
 * answers and the order in which a peek is torn down.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class FindInPage : public BrowserFixture {
protected:
    FindInPage()
    {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://fox.example/")));
        b->selectTab(t);
        // The page is fetched after load(), because a tab that has not been loaded has none to
        // search.
        t.load();
        page = static_cast<FakePage*>(t.page());
    }
    // Plays the engine answering the last search and the page counting `answer`.
    void answer(bool found, const std::optional<nlohmann::json>& count)
    {
        ASSERT_FALSE(page->finds.empty());
        // Copied out of the vector, so the callback stays valid even if calling it starts another
        // search and grows finds.
        auto done = page->finds.back().done;
        done(found);
        // Has to follow done(): the count script is requested in response to a hit, so before that
        // there is nothing pending to answer.
        page->answerPendingScripts(count);
    }
    std::shared_ptr<Browser> b = open();
    FakePage* page = nullptr;
};

TEST_F(FindInPage, searches_the_current_page_and_counts_in_the_browsers_world)
{
    b->findInPage(false); // no text: nothing
    EXPECT_TRUE(page->finds.empty());

    b->setFindText("Fox");
    b->findInPage(true);
    ASSERT_EQ(page->finds.size(), 1u);
    EXPECT_EQ(page->finds[0].text, "Fox");
    EXPECT_TRUE(page->finds[0].backwards);
    page->finds[0].done(true);
    ASSERT_EQ(page->pending.size(), 1u);
    EXPECT_EQ(page->pending[0].world, "vimek-agent");
    // The page answers with the total first and the position second, while findCounter() gives the
    // position first: [12, 3] becomes (3, 12).
    page->answerPendingScripts(nlohmann::json::array({12, 3}));
    EXPECT_FALSE(b->findMiss());
    EXPECT_EQ(b->findCounter(), std::make_pair(3, 12));
}

TEST_F(FindInPage, a_miss_marks_the_window_and_clears_the_counter)
{
    b->setFindText("fox");
    b->findInPage(false);
    answer(true, nlohmann::json::array({2, 1}));
    b->setFindText("cat");
    b->findInPage(false);
    answer(false, std::nullopt);
    EXPECT_TRUE(b->findMiss());
    EXPECT_EQ(b->findCounter(), std::make_pair(0, 0));
    EXPECT_TRUE(page->pending.empty()); // nothing counted after a miss
    // Emptying the field takes the miss away with it.
    b->setFindText("");
    EXPECT_FALSE(b->findMiss());
}

TEST_F(FindInPage, an_answer_that_is_not_a_count_leaves_the_counter_of_its_own_query_only)
{
    b->setFindText("fox");
    b->findInPage(false);
    answer(true, nlohmann::json::array({4, 2}));
    // In turn: not an array, a total of zero, one number missing, a position beyond the total, a
    // fraction, and a negative total. Each is rejected, so "fox" keeps 2 of 4 from the valid
    // answer.
    for (const auto& bad : {nlohmann::json("4 of 2"), nlohmann::json::array({0, 0}), nlohmann::json::array({4}),
             nlohmann::json::array({4, 9}), nlohmann::json::array({4.5, 1}), nlohmann::json::array({-1, 0})}) {
        b->findInPage(false);
        answer(true, bad);
        EXPECT_EQ(b->findCounter(), std::make_pair(2, 4)) << bad.dump();
    }
    // A new query the engine found but the count could not place shows no numbers, not
    // those of "fox".
    b->setFindText("fox den");
    b->findInPage(false);
    answer(true, nlohmann::json::array({0, 0}));
    EXPECT_EQ(b->findCounter(), std::make_pair(0, 0));
}

TEST_F(FindInPage, each_tab_counts_its_own_search_and_closing_the_bar_ends_it)
{
    b->setFindOpen(true);
    b->setFindText("fox");
    // A position of 0 with a valid total means the page could not place the match, so the browser
    // counts the steps itself. Backwards from the start it wraps to 2000, then goes to 1999 and
    // 1998.
    for (int i = 0; i < 3; ++i) {
        b->findInPage(true);
        answer(true, nlohmann::json::array({2000, 0}));
    }
    EXPECT_EQ(b->findCounter(), std::make_pair(1998, 2000));

    Tab& other = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://den.example/")));
    b->selectTab(other);
    other.load();
    EXPECT_EQ(b->findCounter(), std::make_pair(0, 0)) << "the new tab has searched nothing yet";
    auto* first = page;
    // answer() works through this pointer, so it has to follow the tab that is searched next.
    page = static_cast<FakePage*>(other.page());
    b->findInPage(false);
    EXPECT_EQ(first->endFinds, 1) << "the tab searched before keeps no highlights";
    answer(true, nlohmann::json::array({2000, 0}));
    EXPECT_EQ(b->findCounter(), std::make_pair(1, 2000)) << "the search starts at the first match";

    b->setFindOpen(false);
    EXPECT_EQ(page->endFinds, 1) << "closing the bar clears the highlights";
    EXPECT_EQ(b->findCounter(), std::make_pair(0, 0));
    // The text was not set again, so it outlives closing the bar, whereas the position does not:
    // the count restarts at 1 instead of going on to 2.
    b->setFindOpen(true);
    b->findInPage(false);
    answer(true, nlohmann::json::array({2000, 0}));
    EXPECT_EQ(b->findCounter(), std::make_pair(1, 2000)) << "a search after closing starts over";
}

TEST_F(FindInPage, a_late_answer_after_the_window_closed_is_dropped)
{
    b->setFindText("fox");
    b->findInPage(false);
    auto done = page->finds.back().done;
    std::weak_ptr<Browser> weak = b;
    Browser::resetAllForTesting();
    b.reset();
    // Proves that the held callback does not keep the window alive; otherwise the call below would
    // test nothing.
    ASSERT_TRUE(weak.expired());
    done(true); // must not touch the window
}

TEST_F(FindInPage, closing_the_peek_lets_its_page_go_first)
{
    b->openPeek("https://peek.example/");
    ASSERT_TRUE(b->peekTab());
    auto* peeked = static_cast<FakePage*>(b->peekTab()->page());
    bool destroyed = false;
    // The fake page sets this flag when it is destroyed, which lets the test look at it after the
    // pointer has gone stale.
    peeked->destroyed = &destroyed;
    bool pageGoneWhenOverlayWent = false;
    // Samples the flag at the moment the change signal first shows no peek. Checking only after
    // closePeek() returns would miss an overlay that was removed before its page.
    auto watch = b->signalChanged().connect([&] {
        if (!b->peekTab())
            pageGoneWhenOverlayWent = destroyed;
    });
    b->closePeek();
    EXPECT_FALSE(b->peekTab());
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(pageGoneWhenOverlayWent);
    b->closePeek(); // nothing to close
    watch.disconnect();
}
