/*
 * Checks how typed text and an ordered list of addresses become a completion and the suffix shown
 * after the caret, and then how that list is put together for a window. The order of the list is
 * the preference: siteCompletion takes the first address that fits, so completionCandidates
 * decides the winner by what it puts first. The last test covers the lower-casing of plain and
 * Unicode text.
 */
#include "PaletteFixture.h"

#include "palette/CandidateSearch.h"
#include "palette/SiteCompletion.h"

using namespace vimek;
using namespace vimek::test;

TEST(SiteCompletion, typed_text_completes_to_the_first_site_it_begins)
{
    const std::vector<std::string> candidates = {"https://www.GitLab.example/", "https://github.com/vimek/browser/issues",
        "http://gmail.com", "github.com"};
    struct Case {
        const char* typed;
        std::optional<std::string> completion;
    };
    // "g" fits all four addresses and the first one wins. "GitH" passes over GitLab and gets only
    // the host of the second entry; its path is offered once a slash is typed, as in
    // "github.com/v". A space, a leading ">" or a bare scheme gives nothing.
    const Case cases[] = {
        {"g", "gitlab.example"},
        {"GitH", "github.com"},
        {"github.com", std::nullopt},
        {"github.com/v", "github.com/vimek/browser/issues"},
        {"https://", std::nullopt},
        {"http://g", std::nullopt},
        {"https://g", "gitlab.example"},
        {">g", std::nullopt},
        {"g h", std::nullopt},
        {"", std::nullopt},
        {"zz", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(siteCompletion(c.typed, candidates), c.completion) << c.typed;
}

TEST(SiteCompletion, a_typed_address_that_is_complete_is_never_lengthened)
{
    // The longer forms come first, as the more visited ones would.
    const std::vector<std::string> candidates = {"http://127.0.0.1:8000/two.html?id=5", "http://127.0.0.1:8000/two.html",
        "http://127.0.0.1:8000/three.html#top", "https://shop.example/cart", "https://shop.example.org"};
    struct Case {
        const char* typed;
        std::optional<std::string> completion;
    };
    const Case cases[] = {
        // It is in the history as typed.
        {"127.0.0.1:8000/two.html", std::nullopt},
        // A query or a fragment is the same page in another state.
        {"127.0.0.1:8000/three.html", std::nullopt},
        // Still typing: the prefix is extended.
        {"127.0.0.1:8000/tw", "127.0.0.1:8000/two.html?id=5"},
        {"127.0.0.1:8000/thr", "127.0.0.1:8000/three.html#top"},
        // A whole host is complete even though a longer host begins with it.
        {"shop.example", std::nullopt},
        {"shop.ex", "shop.example"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(siteCompletion(c.typed, candidates), c.completion) << c.typed;
}

TEST(SiteCompletion, the_suffix_continues_the_typed_text_unless_a_scheme_was_typed)
{
    EXPECT_EQ(completionSuffix("git", std::string("github.com")), "hub.com");
    EXPECT_EQ(completionSuffix("GIT", std::string("github.com")), "hub.com");
    EXPECT_EQ(completionSuffix("https://g", std::string("github.com")), "");
    EXPECT_EQ(completionSuffix("gx", std::string("github.com")), "");
    EXPECT_EQ(completionSuffix("git", std::nullopt), "");
}

class CompletionCandidates : public PaletteFixture {};

TEST_F(CompletionCandidates, history_comes_before_the_popular_sites_except_in_a_private_window)
{
    // The size of the built-in list is fixed here, so adding or removing a site means changing
    // this number too.
    ASSERT_EQ(popularSites().size(), 53u);
    auto popular = siteCompletion("y", completionCandidates(*b, targets));
    EXPECT_EQ(popular, std::optional<std::string>("youtube.com"));
    history.recordVisit("https://yarn.example/docs", "Yarn", WindowKind::Ordinary);
    // A single visit is enough to put yarn.example ahead of youtube.com.
    EXPECT_EQ(siteCompletion("y", completionCandidates(*b, targets)), std::optional<std::string>("yarn.example"));
    auto privateWindow = open(Privacy::Private);
    EXPECT_EQ(siteCompletion("y", completionCandidates(*privateWindow, targets)), popular);
}

TEST_F(CompletionCandidates, the_most_visited_history_comes_first)
{
    // Both hosts begin with "se" and this one is recorded first. Three visits against one put
    // second.example ahead of it.
    history.recordVisit("https://seldom.example/", "", WindowKind::Ordinary);
    for (int i = 0; i < 3; ++i)
        history.recordVisit("https://second.example/", "", WindowKind::Ordinary);
    EXPECT_EQ(siteCompletion("se", completionCandidates(*b, targets)), std::optional<std::string>("second.example"));
}

TEST(LowerCased, plain_text_lowers_byte_by_byte_and_other_text_by_unicode)
{
    struct Case {
        const char* text;
        const char* lowered;
    };
    // In UTF-8 the letter "Ä" takes two bytes, so lowering byte by byte would leave it as it is;
    // text like this has to go through Unicode rules.
    for (const Case& c : std::vector<Case>{{"ExAmple.COM/Path?Q=1", "example.com/path?q=1"}, {"", ""},
             {"ÄRGER.de", "ärger.de"}, {"ΣΟΦΙΑ", "σοφια"}}) {
        EXPECT_EQ(vimek::lowerCased(c.text), c.lowered) << c.text;
    }
}
