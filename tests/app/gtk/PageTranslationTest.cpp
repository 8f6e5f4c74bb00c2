// Translating real pages with the AI backend against the fake provider: which nodes go,
// where the answers land, and what the user is told.

#include "FakeProvider.h"
#include "MainLoop.h"
#include "PageServer.h"
#include "TempDir.h"

#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "app/DefaultSettings.h"
#include "model/Browser.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "sitetools/translate/AITranslationBackend.h"
#include "sitetools/translate/PageTranslator.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>

using namespace vimek;
using namespace vimek::test;

namespace {

// Answers each chunk with "[de] " before every text, the answers shuffled, with a few
// unreadable or foreign identifiers among them.
FakeReply shuffledTranslations(const RecordedRequest& request, std::atomic<size_t>& texts)
{
    // The content of the last message is itself JSON text, so it is parsed a second time, into an
    // array of objects with an id and a text. The user turn is the last message because complete()
    // below passes the system text apart and this one turn after it.
    auto items = nlohmann::json::parse(request.json()["messages"].back()["content"].get<std::string>());
    texts += items.size();
    // Neither entry answers a text that was sent: "abc" is no number, and 99999 lies far above the
    // 2000 paragraphs of the largest page here. If either were used, "junk" would show up on the
    // page.
    nlohmann::json answers = nlohmann::json::array({{{"id", "abc"}, {"text", "junk"}}, {{"id", "99999"}, {"text", "junk"}}});
    for (const auto& item : items)
        answers.push_back({{"id", item["id"]}, {"text", "[de] " + item["text"].get<std::string>()}});
    // Order must carry no meaning, so that answers are matched by id. With three items a, b, c the
    // list goes from abc, 99999, a, b, c to c, b, a, 99999, abc, and the swap of places 1 and 3
    // makes it c, 99999, a, b, abc. With one item the list has three entries and places 1 and size
    // - 2 are the same, so there is nothing to swap.
    std::reverse(answers.begin(), answers.end());
    if (answers.size() > 3)
        std::swap(answers[1], answers[answers.size() - 2]);
    // The list comes inside a Markdown code fence, so the backend has to find the JSON within the
    // text before it can parse it.
    std::string content = "```json\n" + answers.dump() + "\n```";
    return FakeReply::json(200, {{"choices", {{{"message", {{"role", "assistant"}, {"content", content}}}}}}});
}

// gtest builds a new fixture for each test, so the counter, the queued replies and the settings
// start afresh. A test opens a page, translates it through the backend and the fake provider, then
// reads the result back from the page with run().
class PageTranslation : public ::testing::Test {
protected:
    // Runs once, before the first fixture is constructed, so GTK is ready when the constructor
    // makes the WebKit stores and the window.
    static void SetUpTestSuite() { gtk_init(); }

    PageTranslation()
        : settings(dir / "settings.json", mainLoopTime())
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
        , stores(dir / "data", dir / "cache")
        , backend(services())
        , translator(backend, mainLoopTime())
    {
        Browser::resetAllForTesting();
        registerDefaultSettings(settings);
        // The services hold plain pointers to members of the fixture, so those members have to
        // outlive the window.
        BrowserServices s;
        s.time = &mainLoopTime();
        s.settings = &settings;
        s.sessionStore = &store;
        s.dataStores = &stores;
        s.makePageFactory = [](Privacy) {
            WebKitPageOptions options;
            options.softwareRendering = true;
            return std::make_unique<WebKitPageFactory>(options);
        };
        window = Browser::create(Privacy::Ordinary, s);
        provider.setResponder([this](const RecordedRequest& r) { return shuffledTranslations(r, sent); });
    }
    ~PageTranslation() override
    {
        // The fixture lets go of its window before the browsers are reset; left to the member's
        // own destructor, that would happen after the reset.
        window.reset();
        Browser::resetAllForTesting();
    }

    // Called while the fixture is still being constructed, before the translator and the window
    // exist. The callbacks just capture this and read the members when they are called, which also
    // lets a test switch aiOn off halfway.
    AITranslationServices services()
    {
        AITranslationServices s;
        s.available = [this] { return aiOn; };
        s.complete = [this](const std::string& system, const std::string& user, std::function<void(Result<std::string>)> done) {
            AIConfig config;
            config.provider = "custom";
            config.format = "openai";
            config.baseURL = provider.baseURL();
            config.model = "fake-model";
            config.auth = "none";
            AITurn turn;
            turn.text = user;
            // The answer arrives after this function has returned, so done is captured by value.
            // An error is handed on as it is, and a reply is reduced to its text.
            return client.complete(config, system, {turn}, {}, [done](Result<AIReply> reply) {
                if (!reply)
                    return done(std::unexpected(reply.error()));
                done(reply->text);
            });
        };
        return s;
    }

    // A failed ASSERT in here leaves this helper, not the test that called it. The wait checks the
    // address as well as the loading state, since a page that has not begun to load is not loading
    // either.
    void open(const std::string& html)
    {
        server.serveHtml("/page", html);
        window->openURL(server.url("/page"), NewTab::Yes);
        ASSERT_TRUE(pumpMainLoopUntil([&] {
            Tab* t = window->activeTab();
            return t && t->page() && !t->page()->isLoading() && t->record().url == server.url("/page");
        }));
    }
    // Evaluates in the page's own script world and pumps the main loop until the answer is there.
    // No answer becomes a JSON null, which equals none of the strings the tests expect.
    nlohmann::json run(const std::string& script)
    {
        std::optional<nlohmann::json> answer;
        bool done = false;
        window->activeTab()->page()->evaluateScript(script, ScriptWorld::page(), [&](std::optional<nlohmann::json> a) {
            answer = std::move(a);
            done = true;
        });
        EXPECT_TRUE(pumpMainLoopUntil([&] { return done; }));
        return answer.value_or(nullptr);
    }
    // Runs "Translate Page" and waits for the run to end with its toast.
    std::string translate()
    {
        // Clears the toast of an earlier run, which could otherwise be taken for this one's.
        window->showToast("");
        translator.translatePage(*window);
        EXPECT_TRUE(pumpMainLoopUntil([&] { return !translator.translatingTab(*window); }, 30));
        drainMainLoop(300);
        return window->toast().value_or("");
    }

    // Members are built in this order and destroyed in reverse: the directory comes before the
    // files in it, the client before the backend that calls it, and the window goes first.
    TempDir dir;
    Settings settings;
    SessionStore store;
    WebKitDataStores stores;
    PageServer server;
    FakeProvider provider;
    HttpClient http{10};
    MemorySecretStore secrets;
    AIKeyStore keys{secrets};
    AIClient client{http, keys, mainLoopTime()};
    bool aiOn = true;
    std::atomic<size_t> sent{0};
    AITranslationBackend backend;
    PageTranslator translator;
    std::shared_ptr<Browser> window;
};

} // namespace

TEST_F(PageTranslation, the_first_1500_nodes_go_and_every_answer_lands_on_its_own_node)
{
    std::string body;
    for (int i = 0; i < 2000; ++i)
        body += "<p>para " + std::to_string(i) + "</p>";
    open("<title>Many</title><body>" + body + "</body>");
    EXPECT_EQ(translate(), "Translated. Reload to see the original.");
    // The sum over all chunks, whatever their size. Paragraph 1499 is the last one translated and
    // 1500 the first left alone.
    EXPECT_EQ(sent.load(), 1500u);
    auto texts = run("[...document.querySelectorAll('p')].map((p) => p.textContent)");
    ASSERT_EQ(texts.size(), 2000u);
    EXPECT_EQ(texts[0], "[de] para 0");
    EXPECT_EQ(texts[777], "[de] para 777");
    EXPECT_EQ(texts[1499], "[de] para 1499");
    EXPECT_EQ(texts[1500], "para 1500");
    EXPECT_EQ(texts[1999], "para 1999");
}

TEST_F(PageTranslation, marked_code_and_tiny_nodes_stay_and_spaces_around_a_text_are_kept)
{
    // The translate="no" mark holds for text two elements further down, while PRE keeps just its
    // own direct text: the span inside it is translated.
    open(R"(<title>Mixed</title><body>
<div translate="no"><section><b id="keep">Keep this</b></section></div>
<pre id="pre">Raw pre text<span id="inpre">Span in pre</span></pre>
<p id="spaced">  Spaced out  </p>
<p id="tiny"> x </p>
<code id="code">let x</code>
<textarea id="area">Typed text</textarea>
<script>var s = 'Script text';</script>
<p id="plain">Plain words</p>
</body>)");
    // The language is looked for in the system message alone; the fake provider writes "[de] "
    // whatever it is asked for.
    settings.set("translateInto", "French");
    EXPECT_EQ(translate(), "Translated. Reload to see the original.");
    ASSERT_EQ(provider.requestCount(), 1u);
    EXPECT_NE(provider.requests()[0].json()["messages"][0]["content"].get<std::string>().find("into French."), std::string::npos);
    EXPECT_EQ(run("document.getElementById('keep').textContent"), "Keep this");
    // Reads the first text node, because textContent would include the translated span.
    EXPECT_EQ(run("document.getElementById('pre').firstChild.nodeValue"), "Raw pre text");
    EXPECT_EQ(run("document.getElementById('inpre').textContent"), "[de] Span in pre");
    // The outer spaces are not part of the text that is sent: otherwise the mark would stand
    // before them, as "[de]   Spaced out  ".
    EXPECT_EQ(run("document.getElementById('spaced').textContent"), "  [de] Spaced out  ");
    EXPECT_EQ(run("document.getElementById('tiny').textContent"), " x ");
    EXPECT_EQ(run("document.getElementById('code').textContent"), "let x");
    EXPECT_EQ(run("document.getElementById('area').value"), "Typed text");
    EXPECT_EQ(run("document.getElementById('plain').textContent"), "[de] Plain words");
    EXPECT_EQ(sent.load(), 3u) << "the span in PRE, the spaced text and the plain words";
    // The page's own scripts never see the collected nodes.
    EXPECT_EQ(run("typeof window.__vimekTr"), "undefined");
}

TEST_F(PageTranslation, what_the_user_is_told_when_it_cannot_translate)
{
    // Each text here is ruled out by its element or by being a single letter, so no request may be
    // made.
    open("<title>Code</title><body><script>1</script><style>p{}</style><code>a = b</code><p>x</p></body>");
    EXPECT_EQ(translate(), "Nothing to translate on this page.");
    EXPECT_EQ(provider.requestCount(), 0u);

    open("<title>Text</title><body><p id='p'>Hello there</p></body>");
    // Queued replies are served ahead of the responder. This run has to use up all three: a
    // further request would reach the responder and be translated, and a leftover would be served
    // in place of the next reply queued below.
    provider.enqueue(FakeReply::json(500, {{"error", {{"message", "Overloaded"}}}}));
    provider.enqueue(FakeReply::json(500, {{"error", {{"message", "Overloaded"}}}}));
    provider.enqueue(FakeReply::json(500, {{"error", {{"message", "Overloaded"}}}}));
    std::string failed = translate();
    EXPECT_TRUE(failed.starts_with("Couldn't translate: ")) << failed;
    EXPECT_GT(failed.size(), std::string("Couldn't translate: ").size());
    EXPECT_EQ(run("document.getElementById('p').textContent"), "Hello there");

    provider.enqueue(FakeReply::json(200, {{"choices", {{{"message", {{"role", "assistant"}, {"content", "I can't."}}}}}}}));
    EXPECT_EQ(translate(), "Couldn't translate: the AI provider's answer was not a list of translations.");

    // The page moves on while its translation is on the way: nothing is written, and the
    // user is not told it was translated.
    provider.setResponder([this](const RecordedRequest& r) {
        // The texts are counted before the reply is held back, so sent rises while the answer is
        // still on its way.
        FakeReply reply = shuffledTranslations(r, sent);
        reply.pauseMs = 1500;
        return reply;
    });
    // This page has an element with the same id, so a late translation written to it would be
    // noticed.
    server.serveHtml("/other", "<title>Other</title><body><p id='p'>Another page</p></body>");
    window->showToast("");
    translator.translatePage(*window);
    // The count of texts is what tells here: the earlier runs were answered from the queue, which
    // leaves sent at 0 until this request arrives.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return provider.requestCount() > 0 && sent.load() > 0; }));
    window->activeTab()->page()->loadURL(server.url("/other"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !translator.translatingTab(*window); }, 30));
    EXPECT_EQ(window->toast(), std::optional<std::string>("Couldn't translate: the page changed before its translation came back."));
    EXPECT_EQ(run("document.getElementById('p').textContent"), "Another page");

    // The refusal comes within the call itself: the toast is read without pumping the main loop,
    // and no run is left open.
    aiOn = false;
    translator.translatePage(*window);
    EXPECT_EQ(window->toast(), std::optional<std::string>("Translating pages needs AI set up in Settings \u203A AI."));
    EXPECT_FALSE(translator.translatingTab(*window));
}
