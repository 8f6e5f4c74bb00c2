// The page commands that run one of the browser's scripts and act on its answer. The
// scripts themselves run in a real engine in the window's end-to-end tests.
#include "BrowserFixture.h"
#include "RecordingClipboard.h"

#include "model/PageSource.h"
#include "tab/PageScripts.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// The scripts do not run here. A command leaves its script in the fake page's `pending` list, the
// test checks the text and the world it was sent to, and `answerPendingScripts` then plays the
// engine's reply. Nothing a command does with an answer can be checked before that call.
class PageScriptCommands : public BrowserFixture {
protected:
    // The base class is built first, so `services` exists here. `clipboard` is declared further
    // down and is not built yet, but only its address is taken, and no window is open that could
    // use it.
    PageScriptCommands() { services.clipboard = &clipboard; }
    // An ordinary window whose current tab shows `url` under `title`.
    std::pair<std::shared_ptr<Browser>, FakePage*> windowWithPage(const std::string& url, const std::string& title)
    {
        auto b = open();
        TabRecord r = record(b->activeSpaceID(), url);
        r.title = title;
        Tab& tab = b->openTab(b->makeTab(r));
        b->selectTab(tab);
        return {b, static_cast<FakePage*>(tab.page())};
    }
    RecordingClipboard clipboard;
};

} // namespace

TEST_F(PageScriptCommands, markdown_is_read_in_the_browsers_world_and_copied_under_title_and_address)
{
    auto [b, page] = windowWithPage("https://example.com/post", "T");
    b->copyPageAsMarkdown();
    ASSERT_EQ(page->pending.size(), 1u);
    EXPECT_EQ(page->pending[0].world, agentWorldName);
    EXPECT_EQ(page->pending[0].script, pagescripts::pageMarkdown());
    page->answerPendingScripts(json::Json("## Intro\n\nBody"));
    // The title and address come from the tab's record and the rest from the answer: "# " and the
    // title, the address on the next line, an empty line, then the script's text unchanged.
    EXPECT_EQ(clipboard.texts, std::vector<std::string>{"# T\nhttps://example.com/post\n\n## Intro\n\nBody"});
    EXPECT_EQ(b->toast(), "Copied the page as Markdown");

    // A failed script, or one that answers something else, copies nothing.
    for (const auto& answer : {std::optional<json::Json>{}, std::optional<json::Json>{json::Json(3)}}) {
        // The two answers are no value at all and the number 3, which is valid JSON but not a
        // string. The count below stays at 1 because of the successful copy above.
        b->copyPageAsMarkdown();
        page->answerPendingScripts(answer);
    }
    EXPECT_EQ(clipboard.texts.size(), 1u);
}

TEST_F(PageScriptCommands, reading_mode_follows_the_answer_and_a_failure_says_so)
{
    auto [b, page] = windowWithPage("https://example.com/post", "T");
    Tab& tab = *b->activeTab();
    struct Case {
        std::optional<json::Json> answer;
        bool reading;
        std::string toast;
    };
    // The rows share one tab and depend on their order. "on" enters reading mode, and the two
    // failures expect `true` only because a failure leaves the mode as it was; moved to the front,
    // they would have to expect `false`. A JSON `true` counts as a failure because only the
    // strings are understood.
    const Case cases[] = {
        {json::Json("on"), true, ""},
        {std::nullopt, true, "This page can't be shown in reading mode."},
        {json::Json(true), true, "This page can't be shown in reading mode."},
        {json::Json("off"), false, ""},
    };
    for (const auto& c : cases) {
        // The last row expects no toast right after a row that raised one, so the old message has
        // to go before each command.
        b->dismissToast();
        b->toggleReadingMode();
        // The size is 1 in every round, so this also shows that answering removed the previous
        // round's script from the list.
        ASSERT_EQ(page->pending.size(), 1u);
        EXPECT_EQ(page->pending[0].script, pagescripts::reader());
        EXPECT_EQ(page->pending[0].world, linksWorldName) << "its handler hears when the reader closes itself";
        page->answerPendingScripts(c.answer);
        EXPECT_EQ(tab.isReading(), c.reading) << (c.answer ? c.answer->dump() : "none");
        EXPECT_EQ(b->toast().value_or(""), c.toast);
    }
}

TEST_F(PageScriptCommands, the_picker_keeps_what_it_hid_for_the_site_and_escape_keeps_nothing)
{
    auto [b, page] = windowWithPage("https://www.example.com/post", "T");
    b->pickElementToHide();
    EXPECT_EQ(b->toast(), "Click anything on the page to hide it. Esc cancels.");
    // The picker has to wait for a click, so it is sent as an asynchronous body and recorded in
    // `asyncBodies`. It is still answered through the same `answerPendingScripts`.
    ASSERT_EQ(page->asyncBodies, std::vector<std::string>{pagescripts::picker()});
    // Escape arrives as JSON null, which is an answer and not a failed script. It stores no rule
    // and takes the hint toast away without putting another in its place.
    page->answerPendingScripts(json::Json(nullptr));
    EXPECT_FALSE(settings.value("siteRules"));
    EXPECT_FALSE(b->toast());

    b->pickElementToHide();
    page->answerPendingScripts(json::Json("div.banner:nth-of-type(2)"));
    auto rules = settings.value("siteRules");
    ASSERT_TRUE(rules);
    EXPECT_EQ((*rules)["example.com"]["hide"], json::Json::array({"div.banner:nth-of-type(2)"}));
}

TEST_F(PageScriptCommands, without_a_page_the_commands_run_nothing)
{
    // The window has no tab, so each command has to stop before it touches a page. For
    // `viewSource` that also means opening no tab.
    auto b = open();
    b->copyPageAsMarkdown();
    b->toggleReadingMode();
    b->pickElementToHide();
    b->viewSource();
    EXPECT_FALSE(b->toast());
    EXPECT_TRUE(b->tabs().empty());
}

TEST(PageSource, escapes_ampersands_first_then_less_than)
{
    // The order matters: were "<" replaced first, the "&" of its "&lt;" would be escaped again and
    // give "&amp;lt;". The next line shows that ">" and quotes stay as they are.
    EXPECT_EQ(escapedSource("<&&"), "&lt;&amp;&amp;");
    EXPECT_EQ(escapedSource("a > b \"c\""), "a > b \"c\"");
    EXPECT_EQ(sourceTabTitle(""), "Source of page");
    // The page's title is text in the generated page too.
    EXPECT_NE(sourcePageHTML("x", "</title><script>").find("<title>Source of &lt;/title>&lt;script></title>"),
        std::string::npos);
}

TEST_F(PageScriptCommands, the_source_opens_escaped_in_a_selected_tab_after_the_page)
{
    auto [b, page] = windowWithPage("https://example.com/post", "Post");
    TabRecord other = record(b->activeSpaceID(), "https://example.com/other");
    // This second tab is opened but not selected, so the first page is still the one whose source
    // is read. It also gives the position check below a meaning: the source tab must land at index
    // 1, between the two, and not at the end.
    b->openTab(b->makeTab(other));
    b->viewSource();
    ASSERT_EQ(page->pending.size(), 1u);
    EXPECT_EQ(page->pending[0].script, "document.documentElement.outerHTML");
    page->answerPendingScripts(json::Json("<html><body>a && b</body></html>"));
    ASSERT_EQ(b->tabs().size(), 3u);
    Tab* shown = b->activeTab();
    ASSERT_TRUE(shown);
    EXPECT_EQ(b->tabs()[1].get(), shown) << "right after the page";
    EXPECT_EQ(shown->record().title, "Source of Post");
    EXPECT_EQ(shown->record().url, "");
    auto& sourcePage = *static_cast<FakePage*>(shown->page());
    // The source is handed over as HTML text and the record's address is empty, so no address is
    // ever loaded for this tab.
    EXPECT_TRUE(sourcePage.loadedURLs.empty());
    ASSERT_EQ(sourcePage.loadedHTML.size(), 1u);
    EXPECT_NE(sourcePage.loadedHTML[0].find("<pre>&lt;html>&lt;body>a &amp;&amp; b&lt;/body>&lt;/html></pre>"),
        std::string::npos);

    // The source tab became the active one above, so the original page has to be selected again
    // before its source can be asked for.
    b->selectTab(*b->tabs()[0]);
    b->viewSource();
    page->answerPendingScripts(std::nullopt);
    EXPECT_EQ(b->tabs().size(), 3u) << "a failed read opens nothing";
}
