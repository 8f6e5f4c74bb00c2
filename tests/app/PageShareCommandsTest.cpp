// The commands that keep or hand on the current page: bookmarks, the reading list, Paste
// and Go and the user agent choice.
#include "../model/BrowserFixture.h"

#include "app/BookmarkCommands.h"
#include "app/DefaultSettings.h"
#include "app/PasteAndGo.h"
#include "app/UserAgentChoice.h"
#include "library/Bookmarks.h"
#include "library/ReadingList.h"
#include "tab/UserAgents.h"

namespace vimek::test {
namespace {

class PageShareCommands : public BrowserFixture {
protected:
    // Runs before the test body, so the defaults are in place when a test opens its first window.
    PageShareCommands() { registerDefaultSettings(settings); }

    // The commands under test act on the selected tab, so the new tab is selected as well as
    // opened. The Browser keeps the tab; the caller gets a reference.
    Tab& show(Browser& b, const std::string& url, const std::string& title = "")
    {
        TabRecord r = record(b.activeSpaceID(), url);
        r.title = title;
        Tab& t = b.openTab(b.makeTab(r));
        b.selectTab(t);
        return t;
    }

    Bookmarks bookmarks{dir / "bookmarks.json", nullptr};
    ReadingList reading{dir / "reading-list.json", time, nullptr};
};

// One command does both jobs: the first call adds the page and the second, on the same address,
// removes it.
TEST_F(PageShareCommands, bookmark_this_page_adds_then_removes)
{
    auto b = open();
    bookmarkPage(*b, bookmarks); // no tab: nothing
    EXPECT_EQ(b->toast(), std::nullopt);
    show(*b, "https://field.example/notes", "Field notes");
    int changes = 0;
    b->signalChanged().connect([&] { ++changes; });

    bookmarkPage(*b, bookmarks);
    EXPECT_EQ(b->toast(), "Bookmarked “Field notes”");
    ASSERT_TRUE(bookmarks.bookmarkForURL("https://field.example/notes"));
    EXPECT_EQ(bookmarks.bookmarkForURL("https://field.example/notes")->title, "Field notes");
    // At least one signal is needed for the views to follow; the exact number isn't part of the
    // promise.
    EXPECT_GE(changes, 1);

    bookmarkPage(*b, bookmarks);
    EXPECT_EQ(b->toast(), "Bookmark removed");
    EXPECT_FALSE(bookmarks.bookmarkForURL("https://field.example/notes"));
}

TEST_F(PageShareCommands, the_reading_list_takes_a_web_page_once)
{
    auto b = open();
    show(*b, "https://field.example/a", "A");
    saveToReadingList(*b, reading);
    EXPECT_EQ(b->toast(), "Saved to Reading List (1 unread)");
    // The address is already listed, so the count stays at 1, and the next new page makes it 2.
    saveToReadingList(*b, reading);
    EXPECT_EQ(b->toast(), "Already in your Reading List");
    show(*b, "https://field.example/b", "B");
    saveToReadingList(*b, reading);
    EXPECT_EQ(b->toast(), "Saved to Reading List (2 unread)");

    for (const char* url : {"", "file:///home/notes.txt", "about:blank"}) {
        show(*b, url);
        saveToReadingList(*b, reading);
        EXPECT_EQ(b->toast(), "Open a web page to save it for later") << url;
    }
    // The page itself is an ordinary web address here. It is the private window that makes the
    // command refuse, with the same words as for a page that isn't on the web.
    auto secret = open(Privacy::Private);
    show(*secret, "https://field.example/c", "C");
    saveToReadingList(*secret, reading);
    EXPECT_EQ(secret->toast(), "Open a web page to save it for later");
    EXPECT_EQ(reading.items().size(), 2u);
}

TEST(FirstPastedLine, splits_at_every_line_break_and_trims)
{
    struct Case {
        const char* text;
        const char* line;
    };
    // The result is the first line with something left after trimming: "\n\n \t\nsecond\n" has
    // three blank lines before "second". Vertical tab, form feed, U+0085, U+2028 and U+2029 end a
    // line too, and the no-break space U+00A0 is trimmed like a plain one. Text with blank lines
    // alone gives an empty string.
    const Case cases[] = {
        {"  example.com  \nother text", "example.com"},
        {"\n\n \t\nsecond\n", "second"},
        {"a\vb", "a"},
        {"a\fb", "a"},
        {"\r\nwindows line", "windows line"},
        {"a\u0085b", "a"},
        {"a\u2028b", "a"},
        {"a\u2029b", "a"},
        {"\u00a0spaced\u00a0", "spaced"},
        {"one line", "one line"},
        {"   \n\t  ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstPastedLine(c.text), c.line) << c.text;
}

TEST_F(PageShareCommands, paste_and_go_opens_the_first_line_or_says_there_is_nothing)
{
    auto b = open();
    Tab& t = show(*b, "https://start.example/");
    // The address loads in the current tab, so the record of t changes and no new tab has to be
    // looked up.
    pasteAndGo(*b, std::string("  https://pasted.example/page  \nand more"));
    EXPECT_EQ(t.record().url, "https://pasted.example/page");

    // Three ways to have nothing to go to: blank text, no text at all, and a javascript address,
    // which must not run in the page.
    for (std::optional<std::string> nothing :
        {std::optional<std::string>(" \n\t "), std::optional<std::string>(), std::optional<std::string>("javascript:alert(1)")}) {
        // Each round expects the same words, so the old toast has to go first. Otherwise a call
        // that said nothing would still pass.
        b->dismissToast();
        pasteAndGo(*b, nothing);
        EXPECT_EQ(b->toast(), "The clipboard has nothing to go to");
        EXPECT_EQ(t.record().url, "https://pasted.example/page");
    }
}

TEST_F(PageShareCommands, a_user_agent_choice_applies_to_the_current_page_only)
{
    json::Json sites = json::Json::array({"chrome-only.example"});
    settings.set("chromeIdentitySites", sites);
    auto b = open();
    Tab& other = show(*b, "https://other.example/");
    Tab& plain = show(*b, "https://plain.example/");
    auto* otherPage = dynamic_cast<FakePage*>(other.page());
    auto* plainPage = dynamic_cast<FakePage*>(plain.page());
    // userAgent is an optional inside an optional. The outer one tells whether the page was given
    // an agent at all, so emptying it here shows later whether the choice reached this tab.
    otherPage->userAgent.reset();

    setUserAgentChoice(*b, "firefox");
    EXPECT_EQ(settings.stringValue("userAgent", ""), "firefox");
    // The plain page was shown last and so is the current one. It gets the new agent and one
    // reload, while the other tab is left as it was.
    ASSERT_TRUE(plainPage->userAgent.has_value());
    EXPECT_EQ(*plainPage->userAgent, std::optional<std::string>(firefoxUserAgent));
    EXPECT_EQ(plainPage->reloads, 1);
    EXPECT_FALSE(otherPage->userAgent.has_value());
    EXPECT_EQ(otherPage->reloads, 0);
    EXPECT_EQ(b->toast(), "Sites now see Vimek as Firefox");

    setUserAgentChoice(*b, "safari");
    ASSERT_TRUE(plainPage->userAgent.has_value());
    // Safari sets the outer optional and leaves the inner one empty: the page was told to use no
    // replacement agent, which differs from not being told anything.
    EXPECT_FALSE(plainPage->userAgent->has_value());
    EXPECT_EQ(b->toast(), "Sites now see Vimek as Safari");

    // The list names chrome-only.example, and the www host below it matches as well. A listed site
    // gets the Chrome agent even when the user chose Firefox.
    Tab& chrome = show(*b, "https://www.chrome-only.example/");
    auto* chromePage = dynamic_cast<FakePage*>(chrome.page());
    setUserAgentChoice(*b, "firefox");
    ASSERT_TRUE(chromePage->userAgent.has_value());
    EXPECT_EQ(*chromePage->userAgent, std::optional<std::string>(chromeUserAgent));
}

} // namespace
} // namespace vimek::test
