/*
 * Drives openSource on an AI session with fake tabs, checking which tab comes to the front, which
 * texts are looked for in its page, and what the toast or the find bar then shows. A test calls
 * cite first, since that is what gives the tabs their source numbers, and then usually scripts the
 * page's answers with answerFinds before it opens a source. The search goes on after openSource
 * returns, so results are awaited with runMainLoopUntil. The last test covers the cleaning of
 * quotes and the shorter candidates, with no session at all.
 */
#include "AISessionFixture.h"

#include "ai/FindableQuote.h"

using namespace vimek;
using namespace vimek::test;

namespace {

struct OpenSource : AISessionFixture {
    // Reads the tabs into the conversation, so that citations 1.. point at them in order.
    void cite(std::vector<Tab*> tabs)
    {
        for (auto* tab : tabs) {
            pageTexts[tab->record().url] = "text of " + tab->record().url;
            session().includeTab(*tab);
        }
        ask("What do they say?");
        // A tab that is both in front and included counts once, so the numbers match. A failed
        // ASSERT here leaves only cite, not the test that called it.
        ASSERT_EQ(session().sources().size(), tabs.size());
    }
    // Gives null for a tab without a page, and the callers don't check, so the tab must have its
    // page by then.
    static FakePage* page(Tab& tab) { return dynamic_cast<FakePage*>(tab.page()); }
    // Answers the page's find scripts: true for the texts `found` holds.
    static void answerFinds(Tab& tab, std::vector<std::string> found, std::vector<std::string>* tried)
    {
        // The texts are copied into the callback, but `tried` is a bare pointer: that vector must
        // live as long as the page can still run scripts.
        page(tab)->scriptAnswer = [found, tried](const std::string& script) -> std::optional<nlohmann::json> {
            for (const auto& text : found) {
                // Matches the text with its JSON quotes, so a script looking for "one two three
                // four" doesn't count as a hit for "one two three".
                if (script.find(nlohmann::json(text).dump()) != std::string::npos) {
                    if (tried)
                        tried->push_back(text);
                    return true;
                }
            }
            // A miss records the whole script and a hit only the text, so tests compare hits
            // exactly but search inside misses.
            if (tried)
                tried->push_back(script);
            return false;
        };
    }
};

TEST_F(OpenSource, NumbersOutsideTheSourcesOrClosedTabsSayTheyAreGone)
{
    auto& a = addTab("https://a.test/", "A");
    auto& b = addTab("https://b.test/", "B", false);
    cite({&a, &b});
    // With two sources the valid numbers are 1 and 2, so these lie just below, just above and
    // under zero.
    for (int n : {0, 3, -1}) {
        window->dismissToast();
        session().openSource(n, "x");
        EXPECT_EQ(window->toast(), "That page isn't open any more.") << n;
        EXPECT_EQ(window->activeTab(), &a);
    }
    window->dismissToast();
    window->closeTab(&b);
    // Number 2 is still in range here; it is the tab behind it that has gone.
    session().openSource(2, "x");
    EXPECT_EQ(window->toast(), "That page isn't open any more.");
}

TEST_F(OpenSource, CitedTabInAnotherSpaceIsSelectedAndTheQuoteFound)
{
    auto& a = addTab("https://a.test/", "A");
    cite({&a});
    // The new space becomes the active one, so the next tab opens there and the cited tab is left
    // in another space.
    window->addSpace();
    const auto otherSpace = window->activeSpaceID();
    addTab("https://elsewhere.test/", "Elsewhere");
    ASSERT_NE(window->activeTab(), &a);
    std::vector<std::string> tried;
    answerFinds(a, {"the exact words"}, &tried);
    // The stars and the final dot must be stripped before the search, because the page only knows
    // the bare words.
    session().openSource(1, "**the exact words**.");
    EXPECT_EQ(window->activeTab(), &a);
    EXPECT_NE(window->activeSpaceID(), otherSpace);
    ASSERT_TRUE(runMainLoopUntil([&] { return !tried.empty(); }, &time));
    EXPECT_EQ(tried.front(), "the exact words");
    // The window's find bar opens on the passage and finds it in the cited tab.
    ASSERT_TRUE(runMainLoopUntil([&] { return !page(a)->finds.empty(); }, &time));
    EXPECT_EQ(page(a)->finds.back().text, "the exact words");
    EXPECT_FALSE(page(a)->finds.back().backwards);
    EXPECT_TRUE(window->findOpen());
    EXPECT_EQ(window->findText(), "the exact words");
    EXPECT_FALSE(window->toast());
}

TEST_F(OpenSource, PassageFoundAfterTheUserMovedOnIsSelectedInItsOwnTab)
{
    auto& a = addTab("https://a.test/", "A");
    cite({&a});
    auto& b = addTab("https://b.test/", "B", false);
    answerFinds(a, {"the exact words"}, nullptr);
    session().openSource(1, "the exact words");
    // Switches tabs before the main loop has run, so the passage is found when its tab is no
    // longer in front.
    window->selectTab(b);
    ASSERT_TRUE(runMainLoopUntil(
        [&] { return !page(a)->scripts.empty() && page(a)->scripts.back() == findScript("the exact words", true); }, &time));
    EXPECT_FALSE(window->findOpen()) << "the find bar of the tab in front is left alone";
    EXPECT_TRUE(page(a)->finds.empty());
}

TEST_F(OpenSource, SleepingTabLoadsBeforeItIsSearched)
{
    auto& a = addTab("https://a.test/", "A");
    cite({&a});
    addTab("https://b.test/", "B");
    a.releasePage();
    ASSERT_FALSE(a.page());
    // Set before openSource, so that the page it creates counts as still loading.
    a.setLoading(true);
    session().openSource(1, "one two three four five six seven eight nine ten eleven");
    ASSERT_TRUE(a.page()) << "selecting the tab gives it a page";
    std::vector<std::string> tried;
    // Can't be done earlier: the page released above took its script answers with it, and the new
    // one exists only from here.
    answerFinds(a, {"one two three"}, &tried);
    time.advance(1.0);
    // The condition never holds, so this just runs the loop for a moment and gives a search that
    // starts too early the chance to show up.
    runMainLoopUntil([] { return false; }, nullptr, 0.05);
    EXPECT_TRUE(tried.empty()) << "nothing is searched while the page loads";
    a.setLoading(false);
    ASSERT_TRUE(runMainLoopUntil([&] { return !page(a)->finds.empty(); }, &time));
    EXPECT_EQ(page(a)->finds.back().text, "one two three");
    EXPECT_EQ(window->findText(), "one two three");
    // The whole quote, then its first 8 and 5 words, then 3, which the page finds; the
    // find bar shows it from there, with no script of its own.
    ASSERT_EQ(tried.size(), 4u);
    EXPECT_EQ(tried[3], "one two three");
    EXPECT_NE(tried[0].find("eleven"), std::string::npos);
    // The closing quote in the pattern proves that the candidate ends at that word.
    EXPECT_NE(tried[1].find("eight\""), std::string::npos);
    EXPECT_NE(tried[2].find("five\""), std::string::npos);
}

TEST_F(OpenSource, ChangedPassageSaysSo)
{
    auto& a = addTab("https://a.test/", "A");
    cite({&a});
    answerFinds(a, {}, nullptr);
    session().openSource(1, "words that are gone");
    ASSERT_TRUE(runMainLoopUntil([&] { return window->toast().has_value(); }, &time));
    EXPECT_EQ(window->toast(), "Opened the page; that exact passage has changed.");

    window->dismissToast();
    session().openSource(1, "");
    time.advance(1.0);
    runMainLoopUntil([] { return false; }, nullptr, 0.05);
    EXPECT_FALSE(window->toast()) << "an empty quote only brings the page to the front";
}

TEST(FindableQuote, CleaningAndCandidates)
{
    const std::vector<std::pair<std::string, std::string>> cleaned = {
        {"**Bold** words here.", "Bold words here"},
        {"- a list item", "a list item"},
        {"12) numbered", "numbered"},
        {"see [the docs](https://x.test/a) now\u2026", "see the docs now"},
        {"\u201cquoted `code`\u201d", "quoted code"},
        {"\"...\"", ""},
    };
    for (const auto& [quote, clean] : cleaned)
        EXPECT_EQ(cleanQuote(quote), clean) << quote;
    // Eight words are their own first eight, so that step isn't repeated: the whole is followed by
    // five words, then three.
    EXPECT_EQ(quoteCandidates("a b c d e f g h"), (std::vector<std::string>{"a b c d e f g h", "a b c d e", "a b c"}));
    EXPECT_EQ(quoteCandidates("a b c"), (std::vector<std::string>{"a b c"}));
    EXPECT_TRUE(quoteCandidates("").empty());
}

} // namespace
