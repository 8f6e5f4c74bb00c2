/*
 * Checks the text rules behind the AI panel: what the composer suggests for a typed @ or /, which
 * tabs the add menu offers, what an empty conversation says for each kind of page, and how an
 * answer's quotes and sources are listed. Most are plain functions tested with tables of input and
 * expected result. The tab lists also depend on the window and on the tabs the session already
 * includes, so those tests use the session fixture and pass the current includedTabs on each call.
 */
#include "../AISessionFixture.h"

#include "ai/panel/AnswerParts.h"
#include "ai/panel/ComposerLists.h"
#include "ai/panel/EmptyStateText.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

TEST(ComposerLists, MentionQueryAndDroppingTheMention)
{
    struct Case {
        std::string input;
        std::optional<std::string> query;
        std::string dropped;
    };
    // A mention is the last word, if it starts with @, and its query is lowered. A lone @ gives an
    // empty query, which is not the same as none, and a space after the word ends the mention.
    // Dropping it takes the space before it too but leaves double spaces further back alone.
    const std::vector<Case> cases = {
        {"@", "", ""},
        {"compare @GitHub", "github", "compare"},
        {"compare @git ", std::nullopt, "compare @git "},
        {"ask\t@tab", std::nullopt, "ask\t@tab"}, // only spaces separate words
        {"two  spaces @x", "x", "two  spaces"},
        {"no mention", std::nullopt, "no mention"},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mentionQuery(c.input), c.query) << c.input;
        EXPECT_EQ(dropMentionToken(c.input), c.dropped) << c.input;
    }
}

struct Composer : AISessionFixture {
    std::vector<std::string> titles(const std::vector<Tab*>& tabs)
    {
        std::vector<std::string> list;
        for (auto* tab : tabs)
            list.push_back(tab->displayTitle());
        return list;
    }
};

TEST_F(Composer, SkillSuggestions)
{
    struct Case {
        std::string input;
        std::vector<std::string> names;
    };
    // The name typed so far is matched from its start, in any case, and the matches keep the order
    // of the full list. A space after the name ends the suggestions.
    const std::vector<Case> cases = {
        {"/", {"summarize", "explain", "facts", "compare", "translate", "reply", "remember"}},
        {"/REM", {"remember"}},
        {"/re", {"reply", "remember"}},
        {"/summarize ", {}},
        {"summarize", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& skill : skillSuggestions(settings, c.input))
            names.push_back(skill.name);
        EXPECT_EQ(names, c.names) << c.input;
    }
}

TEST_F(Composer, TabSuggestionsComeFromEverySpaceAndLeaveOutIncludedTabs)
{
    auto& github = addTab("https://github.com/vimek", "Vimek repository");
    addTab("https://git.example.test/", "Notes");
    // Its title matches "github" too, but it never shows up below, because it is a local file and
    // not a web page.
    addTab("file:///home/me/github.html", "GitHub export");
    // Opened last, so it is the tab in front, and that one is included from the start.
    auto& current = addTab("https://docs.test/", "GitHub docs");
    const auto included = session().includedTabs();
    ASSERT_EQ(included, std::vector<Tab*>{&current});

    // The title is lowered before the test; the host is taken as it stands.
    EXPECT_EQ(titles(tabSuggestions(*window, included, "github")), (std::vector<std::string>{"Vimek repository"}));
    // The second tab matches through its host, git.example.test, as its title has no "git" in it.
    EXPECT_EQ(titles(tabSuggestions(*window, included, "git")), (std::vector<std::string>{"Vimek repository", "Notes"}));
    EXPECT_EQ(titles(tabSuggestions(*window, included, "")), (std::vector<std::string>{"Vimek repository", "Notes"}));
    EXPECT_TRUE(tabSuggestions(*window, included, "nothing").empty());
    session().includeTab(github);
    EXPECT_EQ(titles(tabSuggestions(*window, session().includedTabs(), "git")), (std::vector<std::string>{"Notes"}));

    // Ten matching tabs against a limit of six. They open in the background, so the current tab
    // stays the same.
    for (int i = 0; i < 10; ++i)
        addTab("https://many.test/" + std::to_string(i), "Many " + std::to_string(i), false);
    EXPECT_EQ(tabSuggestions(*window, session().includedTabs(), "many").size(), 6u);
}

TEST_F(Composer, AddMenuOffersTheCurrentTabOnceItIsLeftOut)
{
    auto& current = addTab("https://a.test/", "A");
    // Empty because the only tab is the current one, which is already included.
    EXPECT_TRUE(addMenuTabs(*window, session().includedTabs()).empty());
    // Toggling the tab in front switches includeCurrent and leaves extraTabs alone; a second
    // toggle brings it back.
    session().toggleTab(current);
    EXPECT_FALSE(session().includeCurrent());
    EXPECT_TRUE(session().extraTabs().empty());
    EXPECT_EQ(addMenuTabs(*window, session().includedTabs()), std::vector<Tab*>{&current});
    session().toggleTab(current);
    EXPECT_TRUE(session().includeCurrent());

    for (int i = 0; i < 40; ++i)
        addTab("https://tab.test/" + std::to_string(i), "Tab " + std::to_string(i), false);
    // Of the 40 new tabs the first 30 are offered, in the order they were opened.
    const auto offered = addMenuTabs(*window, session().includedTabs());
    ASSERT_EQ(offered.size(), 30u);
    EXPECT_EQ(offered.front()->displayTitle(), "Tab 0");
    EXPECT_EQ(offered.back()->displayTitle(), "Tab 29");
}

TEST(EmptyState, PageKindTheOrderDecides)
{
    struct Case {
        std::string url;
        PageKind kind;
    };
    // Several addresses fit two kinds, and the earlier check wins: a PDF on a code host is a PDF,
    // and a product path on a mail host is shopping. A query after .pdf is ignored but a fragment
    // isn't, so "#page=2" gives Web. Site names match whole parts of the host, so notyoutube.com
    // is no video site, and addresses that aren't web pages have no kind.
    const std::vector<Case> cases = {
        {"https://www.youtube.com/watch?v=abc", PageKind::Video},
        {"https://www.youtube.com/@channel", PageKind::Web},
        {"https://vimeo.com/channels/staff", PageKind::Video},
        {"https://example.test/REPORT.PDF", PageKind::Pdf},
        {"https://example.test/a.pdf?download=1", PageKind::Pdf},
        {"https://example.test/a.pdf#page=2", PageKind::Web},
        {"https://github.com/vimek/vimek/raw/main/content.pdf", PageKind::Pdf},
        {"https://github.com/vimek/vimek", PageKind::Code},
        {"https://stackoverflow.com/questions/1", PageKind::Code},
        {"https://www.amazon.co.uk/dp/B0", PageKind::Shopping},
        {"https://mail.example.test/product/inbox", PageKind::Shopping},
        {"https://mail.example.test/inbox", PageKind::Mail},
        {"https://notyoutube.com/watch", PageKind::Web},
        {"file:///home/me/notes.html", PageKind::None},
        {"vimek://settings", PageKind::None},
        {"", PageKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageKind(c.url), c.kind) << c.url;
}

TEST(EmptyState, HeadingAndSuggestions)
{
    // The kind of page matters only with exactly one tab: none or several have their own headings,
    // and a true first argument overrides them all. Mail has no wording of its own and falls back
    // to "this page".
    EXPECT_EQ(emptyHeading(false, 0, PageKind::Video), "Ask anything.");
    EXPECT_EQ(emptyHeading(false, 1, PageKind::Video), "Ask about this video.");
    EXPECT_EQ(emptyHeading(false, 1, PageKind::Pdf), "Ask about this PDF.");
    EXPECT_EQ(emptyHeading(false, 1, PageKind::Mail), "Ask about this page.");
    EXPECT_EQ(emptyHeading(false, 3, PageKind::Pdf), "Ask about these 3 tabs.");
    EXPECT_EQ(emptyHeading(true, 3, PageKind::Pdf), "What should I do?");

    // Without an included tab the chips still follow the page in front.
    EXPECT_EQ(suggestions(false, 0, PageKind::Video).front().title, "Summarise this video");
    // With several tabs, comparing them comes first, whatever the page in front is.
    EXPECT_EQ(suggestions(false, 2, PageKind::Video).front().prompt, "/compare");
    EXPECT_EQ(suggestions(false, 1, PageKind::None).size(), 1u);
    EXPECT_EQ(suggestions(true, 1, PageKind::None).front().title, "Find the pricing and the cheapest plan");
    EXPECT_EQ(suggestions(true, 1, PageKind::Shopping).front().symbol, "star");
}

TEST(AnswerParts, QuotesSourcesAndTheCloseDoneHeight)
{
    EXPECT_EQ(quotedLine(std::string(220, 'q')), "\u201c" + std::string(220, 'q') + "\u201d");
    // The limit is 220 characters: at 221 the text is cut and the ellipsis goes inside the closing
    // quote mark.
    EXPECT_EQ(quotedLine(std::string(221, 'q')), "\u201c" + std::string(220, 'q') + "\u2026\u201d");

    // Sources are numbered from 1 by their place in this list, so the marker [[2: b]] means the
    // second.
    const std::vector<AISource> sources = {{Uuid::random(), "One", "https://1.test/"}, {Uuid::random(), "Two", "https://2.test/"},
        {Uuid::random(), "", "https://3.test/"}};
    auto numbers = [&](const std::vector<AIItem>& items) {
        std::vector<int> list;
        for (const auto& [n, source] : citedSources(items, sources))
            list.push_back(n);
        return list;
    };
    const auto answer = [](const std::string& text) { return AIItem::make(AIItem::Kind::Assistant, text); };
    EXPECT_EQ(numbers({answer("Only two.[[2: b]]")}), (std::vector<int>{2}));
    // The newest answer decides, also for the chips of an older one.
    EXPECT_EQ(numbers({answer("Only two.[[2: b]]"), answer("Nothing cited.")}), (std::vector<int>{1, 2, 3}));
    // With no answer to go by, all the sources are listed, as they are when the newest answer
    // cites nothing.
    EXPECT_EQ(numbers({}), (std::vector<int>{1, 2, 3}));
}

} // namespace
