/*
 * Runs the writing script in a real WebKit page and checks what it reports about selections. The
 * fixture serves a page of fields, loads it in a Tab whose factory carries the script, and
 * collects the bodies posted to the writing handler. select() then acts inside the page and
 * returns what arrived. Script results and messages come through the main loop, so each step has
 * to pump it before looking. The last test installs the script on a bare content manager, without
 * a page.
 */
#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"
#include "tab/PageScripts.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPageFactory.h"
#include "tabtools/WritingScripts.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>


using namespace vimek;
using namespace vimek::test;

namespace {

bool waitFor(const std::function<bool()>& done, double seconds = 15)
{
    return pumpMainLoopUntil(done, seconds);
}

// The password, code, card and masked values are longer than six characters, so selecting 0 to 6
// passes the minimum length and cannot be silent for being short.
const char* const fields = "<textarea id=ta>abcdef ghijkl</textarea>"
                           "<input id=pw type=password value=secretvalue>"
                           "<input id=otp autocomplete=one-time-code value=123456789>"
                           "<input id=cc autocomplete=cc-number value=4111111111111111>"
                           "<input id=disc style='-webkit-text-security:disc' value=hiddenvalue>"
                           "<input id=num type=number value=123456>"
                           "<div id=ce contenteditable>  ab  more text</div>"
                           "<div style='height:3000px'></div>";

class WritingScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(); }

    WritingScript()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        options.writingScript = std::string(writingScriptSource("writing"));
        factory = std::make_unique<WebKitPageFactory>(options);
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
        server.serveHtml("/fields", fields);
        TabRecord r;
        r.url = server.url("/fields");
        tab = std::make_unique<Tab>(r, host);
        tab->load();
        EXPECT_TRUE(waitFor([&] { return tab->record().url == r.url && !tab->page()->isLoading(); }));
        // Connected once the page has loaded, so messages holds reports from the test's own
        // actions.
        tab->page()->scriptMessage.connect([this](const std::string& handler, const nlohmann::json& body) {
            if (handler == writingHandlerName)
                messages.push_back(body);
        });
    }
    void run(const std::string& script)
    {
        bool done = false;
        tab->page()->evaluateScript(script, ScriptWorld::page(), [&](std::optional<nlohmann::json>) { done = true; });
        waitFor([&] { return done; });
    }
    // Selects part of a field as a person would and waits out the report's quiet time.
    std::vector<nlohmann::json> select(const std::string& id, int start, int end)
    {
        messages.clear();
        // Offsets in the editable element count within its first child, which must be a text node.
        // The keyup is sent by hand because setting a selection from script presses no key.
        run("(() => { const el = document.getElementById('" + id + "'); el.focus(); "
            "if (el.isContentEditable) { const r = document.createRange(); r.setStart(el.firstChild, " + std::to_string(start)
            + "); r.setEnd(el.firstChild, " + std::to_string(end) + "); const s = getSelection(); s.removeAllRanges(); s.addRange(r); }"
            " else { el.setSelectionRange(" + std::to_string(start) + ", " + std::to_string(end) + "); }"
            " document.dispatchEvent(new KeyboardEvent('keyup')); return 1; })()");
        // Waits a fixed time instead of for a message, since many callers expect silence.
        drainMainLoop(600);
        return messages;
    }

    // Declared first because stores and host take paths under it; it is also destroyed after them.
    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    std::unique_ptr<WebKitPageFactory> factory;
    std::unique_ptr<Tab> tab;
    std::vector<nlohmann::json> messages;
};

bool isSel(const std::vector<nlohmann::json>& m)
{
    return !m.empty() && m.back().value("t", "") == "sel";
}

} // namespace

TEST_F(WritingScript, three_characters_of_an_ordinary_field_are_reported_and_secrets_never)
{
    EXPECT_TRUE(select("ta", 0, 2).empty()) << "two characters";
    auto three = select("ta", 0, 3);
    ASSERT_TRUE(isSel(three));
    EXPECT_GT(three.back()["w"].get<double>(), 0);
    EXPECT_EQ(select("ta", 0, 0).back(), (nlohmann::json{{"t", "clear"}})) << "the selection went";
    // Follows the clear above, so no reported selection is left to withdraw and the expected
    // answer is no message at all.
    for (const char* secret : {"pw", "otp", "cc", "disc", "num"})
        EXPECT_TRUE(select(secret, 0, 6).empty()) << secret;
    // Blanks around a contenteditable selection do not count: "  ab  " is two characters.
    EXPECT_TRUE(select("ce", 0, 6).empty());
    // Takes in "ab  more ", well over three characters even without its outer blanks.
    EXPECT_TRUE(isSel(select("ce", 2, 11)));
}

TEST_F(WritingScript, scrolling_clears_at_once_and_the_page_cannot_see_the_scripts_state)
{
    ASSERT_TRUE(isSel(select("ta", 0, 5)));
    messages.clear();
    // A scroll inside any element counts (the view sits in no window here, so the scroll is
    // the event alone).
    run("document.getElementById('ta').dispatchEvent(new Event('scroll')); 1");
    // The short limit is the point: the default 15 seconds would let a delayed report pass too.
    ASSERT_TRUE(waitFor([&] { return !messages.empty(); }, 0.3)) << "no quiet time for a scroll";
    EXPECT_EQ(messages.back(), (nlohmann::json{{"t", "clear"}}));
    bool done = false;
    std::optional<nlohmann::json> seen;
    // Asked in the page's own world. A missing property gives the word "undefined" instead of an
    // error, so two missing ones join into "undefinedundefined".
    tab->page()->evaluateScript("typeof window.__vimekField + typeof window.__vimekWrite", ScriptWorld::page(),
        [&](std::optional<nlohmann::json> v) {
            seen = v;
            done = true;
        });
    waitFor([&] { return done; });
    EXPECT_EQ(seen, nlohmann::json("undefinedundefined"));
}

TEST(WritingScriptInstall, installing_twice_leaves_one_script_and_one_handler)
{
    gtk_init();
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    EXPECT_TRUE(installWritingScript(content, "1"));
    EXPECT_FALSE(installWritingScript(content, "1"));
    // WebKit refuses a second handler of the same name in the same world, so a false here shows
    // that the install registered it.
    EXPECT_FALSE(webkit_user_content_manager_register_script_message_handler(content, writingHandlerName, agentWorldName))
        << "the handler is there already";
    g_object_unref(content);
}
