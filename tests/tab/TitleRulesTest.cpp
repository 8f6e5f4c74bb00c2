/*
 * Checks the title and address rules as plain functions first, then through a Tab built from a
 * record, then through the page that a loaded Tab owns. Host hands out pages from FakePageFactory,
 * so a test can cast the tab's page to FakePage, plant a title, address or session state, and read
 * back what was loaded or restored. Observer tests set the field first and emit the matching
 * signal after it, as the tab reads the page when told. A page lives only until releasePage, so
 * its pointer has to be fetched again after the next load.
 */
#include "FakePage.h"
#include "platform/ManualTimeSource.h"
#include "tab/Tab.h"
#include "tab/TitleRules.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

TEST(TitleRules, clean_title_cases)
{
    struct Case {
        const char* title;
        const char* clean;
    };
    // A part goes only when it repeats the one directly before it: "A | A | B | A" loses its
    // second A but keeps the last, as B stands between. Empty parts follow the same rule, so two
    // of them become one. Outer spaces and tabs are trimmed, line breaks are not.
    const Case cases[] = {
        {"  Inbox \xC2\xB7 Mail \xC2\xB7 Mail ", "Inbox \xC2\xB7 Mail"},
        {"A - B | C", "A - B | C"},
        {"A | A | B | A", "A | B | A"},
        {"A |  |  | B", "A |  | B"},
        {"Plain title", "Plain title"},
        {"\tTabbed\xE2\x80\x83", "Tabbed"},
        {"\nkeeps breaks\n", "\nkeeps breaks\n"},
        {"X \xE2\x80\x94 X \xE2\x80\x94 Y", "X \xE2\x80\x94 Y"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanTitle(c.title), c.clean) << c.title;
}

TEST(TitleRules, url_compare_key)
{
    // The fragment has to go before the slashes: "/path//#top" becomes "/path//" and then "/path".
    // Letter case is kept, and the cut is at the first "#".
    EXPECT_EQ(urlCompareKey("https://a.example/path//#top"), "https://a.example/path");
    EXPECT_EQ(urlCompareKey("https://A.example/"), "https://A.example");
    EXPECT_EQ(urlCompareKey("x#a#b"), "x");
}

namespace {

// A host that only answers the clock and which tab is current.
struct Host final : TabHost {
    ManualTimeSource time_;
    // Null means that no tab is current, which lets finishSleep release a page.
    const Tab* current = nullptr;
    // Counts save requests, so a test can tell changes that belong in the record from those that
    // are only live state.
    int saves = 0;
    FakePageFactory factory;
    void scheduleSave() override { ++saves; }
    std::unique_ptr<Page> makePage(const Uuid&) override { return factory.makePage(nullptr); }
    bool isCurrentTab(const Tab& t) const override { return current == &t; }
    TimeSource& time() override { return time_; }
};

// Leaving out the custom title gives no value at all, which is a different input from a blank one.
TabRecord rec(std::string url, std::string title = "", std::optional<std::string> custom = {})
{
    TabRecord r;
    r.url = std::move(url);
    r.title = std::move(title);
    r.customTitle = std::move(custom);
    return r;
}

} // namespace

TEST(TabTitle, display_title_rules)
{
    struct Case {
        TabRecord record;
        const char* shown;
    };
    const Case cases[] = {
        {rec("https://www.a.example/", "Page | Page"), "Page"},
        {rec("https://a.example/", "T", "  Mine  "), "Mine"},
        {rec("https://a.example/", "T", "   "), "T"},
        {rec("https://www.a.example/x", "https://www.a.example/x"), "a.example"},
        {rec("", ""), "New Tab"},
        {rec("about:blank", ""), "New Tab"},
    };
    auto host = std::make_shared<Host>();
    for (const auto& c : cases) {
        // The tab is not loaded, so the shown title comes from the record alone.
        Tab tab(c.record, host);
        EXPECT_EQ(tab.displayTitle(), c.shown) << c.record.url << " / " << c.record.title;
    }
}

TEST(TabTitle, away_from_pinned_home)
{
    auto host = std::make_shared<Host>();
    auto pinned = [](std::string url, std::optional<std::string> home, bool isPinned = true) {
        TabRecord r = rec(std::move(url));
        r.pinned = isPinned;
        r.homeURL = std::move(home);
        return r;
    };
    // A closing slash and a fragment do not count as having left home. The later lines need a
    // home, a non-empty address and the pin before a tab can be away.
    EXPECT_FALSE(Tab(pinned("https://a.example/#x", "https://a.example"), host).isAwayFromPinnedHome());
    EXPECT_TRUE(Tab(pinned("https://a.example/other", "https://a.example/"), host).isAwayFromPinnedHome());
    EXPECT_FALSE(Tab(pinned("https://a.example/other", std::nullopt), host).isAwayFromPinnedHome());
    EXPECT_FALSE(Tab(pinned("", "https://a.example/"), host).isAwayFromPinnedHome());
    EXPECT_FALSE(Tab(pinned("https://b.example/", "https://a.example/", false), host).isAwayFromPinnedHome());
}

TEST(TabPage, observers_keep_the_record_and_an_empty_title_is_ignored)
{
    auto host = std::make_shared<Host>();
    Tab tab(rec("https://a.example/", "Old"), host);
    tab.load();
    // The cast holds because Host makes its pages with FakePageFactory.
    auto* page = static_cast<FakePage*>(tab.page());
    ASSERT_TRUE(page);
    page->currentTitle = "New";
    page->titleChanged.emit();
    page->currentTitle = "";
    page->titleChanged.emit();
    page->currentURL = "https://a.example/next";
    page->urlChanged.emit();
    page->loading = true;
    page->loadingChanged.emit();
    page->capturing = true;
    page->captureChanged.emit();
    EXPECT_EQ(tab.record().title, "New");
    EXPECT_EQ(tab.record().url, "https://a.example/next");
    EXPECT_TRUE(tab.loading());
    EXPECT_TRUE(tab.capturing());
    // The two saves are for "New" and for the next address. The empty title, the loading flag and
    // the capture flag ask for none.
    EXPECT_EQ(host->saves, 2);
}

TEST(TabPage, release_keeps_state_and_the_next_load_restores_it_only_for_the_same_url)
{
    auto host = std::make_shared<Host>();
    Tab tab(rec("https://a.example/"), host);
    tab.load();
    // The state has to be planted before the release, which is when the tab takes it from the
    // page.
    static_cast<FakePage*>(tab.page())->state = PageSessionState{{1, 2, 3}};
    tab.releasePage();
    EXPECT_FALSE(tab.hasPage());
    tab.load();
    auto* page = static_cast<FakePage*>(tab.page());
    EXPECT_EQ(page->restoredStates.size(), 1u);
    EXPECT_TRUE(page->loadedURLs.empty());

    page->state = PageSessionState{{9}};
    tab.releasePage();
    // The address changes while there is no page, so the kept state now belongs to another
    // address. The next load must open the new one plainly and drop that state.
    tab.updateRecord([](TabRecord& r) { r.url = "https://b.example/"; });
    tab.load();
    page = static_cast<FakePage*>(tab.page());
    EXPECT_TRUE(page->restoredStates.empty());
    EXPECT_EQ(page->loadedURLs, std::vector<std::string>{"https://b.example/"});
    EXPECT_FALSE(tab.savedState);
}

TEST(TabPage, blank_address_gets_a_page_but_loads_nothing)
{
    auto host = std::make_shared<Host>();
    Tab tab(rec("about:blank"), host);
    tab.load();
    ASSERT_TRUE(tab.hasPage());
    EXPECT_TRUE(static_cast<FakePage*>(tab.page())->loadedURLs.empty());
}

TEST(TabPage, finish_sleep_answers)
{
    struct Case {
        const char* name;
        // The answer is a pair of scroll offset and typing flag. Typing alone keeps the tab awake;
        // a missing or malformed answer does not. An offset of 1 is too small to be kept.
        std::optional<nlohmann::json> answer;
        bool sleeps;
        std::optional<double> scroll;
    };
    const Case cases[] = {
        {"scrolled", nlohmann::json::array({250.5, false}), true, 250.5},
        {"one pixel", nlohmann::json::array({1, false}), true, std::nullopt},
        {"typing", nlohmann::json::array({300, true}), false, std::nullopt},
        {"no answer", std::nullopt, true, std::nullopt},
        {"not a list", nlohmann::json("x"), true, std::nullopt},
    };
    auto host = std::make_shared<Host>();
    for (const auto& c : cases) {
        Tab tab(rec("https://a.example/"), host);
        tab.load();
        // The second argument is the page that was asked, which is how an answer meant for an
        // earlier page is told apart.
        tab.finishSleep(c.answer, tab.page());
        EXPECT_EQ(!tab.hasPage(), c.sleeps) << c.name;
        EXPECT_EQ(tab.savedScroll, c.scroll) << c.name;
    }
    // A stale answer, or one for the tab the user meanwhile selected, keeps it awake.
    Tab tab(rec("https://a.example/"), host);
    tab.load();
    FakePage other;
    tab.finishSleep(std::nullopt, &other);
    EXPECT_TRUE(tab.hasPage());
    host->current = &tab;
    // The page matches this time, so being the current tab is the only thing left to keep it
    // awake.
    tab.finishSleep(std::nullopt, tab.page());
    EXPECT_TRUE(tab.hasPage());
}
