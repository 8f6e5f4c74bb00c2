/*
 * Checks the search page's site shortcuts and its hint about suggestions, with a settings file in
 * a temporary directory. SearchSettings objects are made on the same Settings, and the tests
 * compare what a page shows with what is stored. Several pages at once stand for several windows,
 * so a change must start from the stored list and not from what a page read when it was made.
 * Until something is changed, the built-in shortcuts are shown and nothing is stored.
 */
#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/SearchSettings.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

class SearchPage : public ::testing::Test {
protected:
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings {dir / "settings.json", time};
};

// Keywords in the page's own order, so a test can check position as well as presence.
std::vector<std::string> keywords(const SearchSettings& page)
{
    std::vector<std::string> out;
    for (const auto& s : page.shortcuts())
        out.push_back(s.kw);
    return out;
}

} // namespace

TEST_F(SearchPage, AKeywordAddedAgainReplacesTheOldOneAtTheEnd)
{
    SearchSettings page(settings);
    ASSERT_EQ(page.shortcuts().front().kw, "yt");
    // The keyword is trimmed and put in lower case, so " YT\t" becomes "yt" and takes the place of
    // the built-in one. The old entry leaves the front and the new one goes to the end, so the
    // list keeps its nine entries.
    EXPECT_EQ(page.add(" YT\t", "", "https://video.example/?q=%s"), ShortcutAdd::Added);
    EXPECT_EQ(keywords(page), (std::vector<std::string> {"gh", "w", "maps", "r", "npm", "mdn", "a", "x", "yt"}));
    EXPECT_EQ(page.shortcuts().back(), (SiteShortcut {"yt", "yt", "https://video.example/?q=%s"}))
        << "an empty name takes the keyword";
    EXPECT_EQ(loadSiteShortcuts(settings), page.shortcuts()) << "stored whole at once";
}

TEST_F(SearchPage, AddRefusesWhatWouldNeverWorkAndChangesNothing)
{
    SearchSettings page(settings);
    struct Case {
        const char* kw;
        const char* url;
        ShortcutAdd result;
    } cases[] = {
        {" \t ", "https://a.example/?q=%s", ShortcutAdd::NoKeyword},
        {"k", "http://a.example/?q=%s", ShortcutAdd::NotHttps},
        {"k", "HTTPS://a.example/?q=%s", ShortcutAdd::NotHttps},
        {"k", "https://a.example/?q=", ShortcutAdd::NoPlaceholder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.add(c.kw, "Name", c.url), c.result) << c.url;
    // A refused add must not even write the unchanged list, or the built-ins would become a stored
    // copy.
    EXPECT_FALSE(settings.isStored("siteShortcuts"));
    EXPECT_EQ(page.shortcuts(), builtInSiteShortcuts());
}

TEST_F(SearchPage, PagesOpenInTwoWindowsEachChangeTheListAsItIsStoredNow)
{
    SearchSettings one(settings);
    // Both pages exist before either changes anything, so a page that kept its first list would
    // write over the other's work.
    SearchSettings two(settings);
    ASSERT_EQ(one.add("qq", "Q", "https://q.example/?q=%s"), ShortcutAdd::Added);
    two.remove("gh");
    // A third page, made only now, can know the list from the settings alone.
    auto stored = keywords(SearchSettings(settings));
    EXPECT_NE(std::find(stored.begin(), stored.end(), "qq"), stored.end()) << "the other page's add stays";
    EXPECT_EQ(std::find(stored.begin(), stored.end(), "gh"), stored.end());
    EXPECT_EQ(keywords(one), stored) << "each page shows what is stored";
    one.remove("qq");
    two.add("zz", "", "https://z.example/?q=%s");
    auto now = keywords(two);
    EXPECT_EQ(now.back(), "zz");
    EXPECT_EQ(std::count(now.begin(), now.end(), "qq"), 0) << "removed in the other page, not written back";
}

TEST_F(SearchPage, ARemovedBuiltInStaysRemoved)
{
    // This page is gone at the end of the statement, so the next one learns of the removal from
    // the settings. Nine built-ins less one leaves 8.
    SearchSettings(settings).remove("maps");
    SearchSettings again(settings);
    auto left = again.shortcuts();
    EXPECT_EQ(left.size(), 8u);
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](auto& s) { return s.kw == "maps"; }), 0);
}

TEST_F(SearchPage, SuggestionsHintNamesTheServiceThatReallyGetsTheKeystrokes)
{
    SearchSettings page(settings);
    // Kagi, Ecosia and an unknown id all fall back to DuckDuckGo for suggestions, and the hint
    // must name that service, not the chosen engine.
    struct Case {
        const char* engine;
        const char* named;
    } cases[] = {{"google", "Google"}, {"brave", "Brave Search"}, {"bing", "Bing"}, {"kagi", "DuckDuckGo"},
        {"ecosia", "DuckDuckGo"}, {"nonsense", "DuckDuckGo"}};
    for (const auto& c : cases) {
        settings.set("engine", c.engine);
        EXPECT_EQ(page.suggestionsHint(),
            "What you type is sent to " + std::string(c.named) + " as you type, to suggest searches. Never in private windows.")
            << c.engine;
    }
}
