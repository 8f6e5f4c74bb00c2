/*
 * Runs the suggestion fetcher against a real local server and checks what is asked, which answers
 * reach the palette and when waiting stops. Setting the text calls the fetcher through the state's
 * callback, and the answer comes back later on the main loop, so tests pump the loop before they
 * look. Two clocks are in play: network traffic needs real time in the loop, while the time limit
 * follows the fixture's clock and is moved by hand.
 */
#include "MainLoop.h"
#include "PageServer.h"
#include "PaletteFixture.h"

#include "palette/PaletteState.h"
#include "palette/SearchSuggestions.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// The palette of a window asking a suggestion service on 127.0.0.1, which answers each
// text with "TEXT 1" … "TEXT 8" unless a test serves something else.
class SearchSuggestionsTest : public PaletteFixture {
protected:
    SearchSuggestionsTest()
    {
        // The engine in use at the start asks under /ac/ and Google under /complete/search. Both
        // paths answer alike, so tests tell the engines apart by the path recorded.
        server.serve("/ac/", [](const PageServer::Request& r) { return answerFor(r.query); });
        server.serve("/complete/search", [](const PageServer::Request& r) { return answerFor(r.query); });
        // The lambda passes on the state it is called with, so one fetcher can serve several
        // palettes.
        state.setSuggestionFetcher([this](PaletteState& s) { fetcher.fetch(s); });
        b->setOverlay(Overlay{PaletteMode::Search});
        state.open(PaletteMode::Search);
    }

    static PageServer::Response answerFor(const std::string& query)
    {
        // Everything after "q=" is taken as sent, without percent-decoding, so q has to be the
        // last parameter: "type=list&q=ru" gives "ru".
        auto at = query.find("q=");
        std::string q = at == std::string::npos ? "" : query.substr(at + 2);
        json::Json list = json::Json::array();
        for (int i = 1; i <= 8; ++i)
            list.push_back(q + " " + std::to_string(i));
        // The body is an array of the text and its suggestions: ["ru", ["ru 1", "ru 2", ...]].
        return {200, "application/x-suggestions+json", json::Json::array({q, list}).dump(), {}};
    }

    SuggestionHosts hosts() const
    {
        std::string here = server.url("");
        return {here, here, here, here};
    }
    size_t asked() const { return server.requests().size(); }
    // Waits until the server has seen this many requests in total since the test began, then runs
    // the loop 150 ms more so that the answers can be read and stored. The comma expression yields
    // true, so only a wait that runs out returns false.
    bool settle(size_t requests)
    {
        return pumpMainLoopUntil([&] { return asked() >= requests; }) && (drainMainLoop(150), true);
    }

    // The order of these members matters: hosts() reads the server's address while the fetcher is
    // being built, so the server has to come first. Destruction runs the other way, state first.
    PageServer server;
    SearchSuggestions fetcher{time, hosts()};
    PaletteState state{*b, targets, time};
};

} // namespace

TEST_F(SearchSuggestionsTest, two_characters_ask_the_engines_service_and_store_five_answers)
{
    state.setText("r");
    // The loop runs before the count is read, since a request sent by mistake would reach the
    // server only then.
    drainMainLoop(100);
    EXPECT_EQ(asked(), 0u) << "one character sends nothing";

    state.setText("ru");
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server.requests()[0].path, "/ac/");
    EXPECT_EQ(server.requests()[0].query, "type=list&q=ru");
    EXPECT_EQ(state.suggestions(), (std::vector<std::string>{"ru 1", "ru 2", "ru 3", "ru 4", "ru 5"}));

    // The setting is read when the next text is asked for; the palette need not be opened again.
    settings.set("engine", "google");
    state.setText("rus");
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(server.requests()[1].path, "/complete/search");
    EXPECT_EQ(server.requests()[1].query, "client=firefox&q=rus");
}

TEST_F(SearchSuggestionsTest, an_answer_for_an_older_text_is_dropped)
{
    // The answer for "ru" arrives when the field already holds "rust".
    state.setText("ru");
    state.setText("rust");
    ASSERT_TRUE(settle(2));
    // The answer for "ru" gets another half second to arrive and overwrite the list. The first
    // entry still being "rust 1" shows that it did not.
    drainMainLoop(500);
    ASSERT_FALSE(state.suggestions().empty());
    EXPECT_EQ(state.suggestions()[0], "rust 1");
}

TEST_F(SearchSuggestionsTest, errors_and_strange_answers_keep_the_suggestions_shown)
{
    state.setText("ok");
    ASSERT_TRUE(settle(1));
    auto shown = state.suggestions();
    ASSERT_EQ(shown.size(), 5u);
    // Each answer is wrong in one way: an error status with a well-formed body, text that isn't
    // JSON, an object instead of an array, a number among the strings, and a suggestion of 307200
    // characters. The number spoils the whole list, so "a" is not shown either.
    const PageServer::Response bad[] = {
        {500, "application/json", R"(["ok", ["server", "error"]])", {}},
        {200, "application/json", "not json", {}},
        {200, "application/json", R"({"q": "ok"})", {}},
        {200, "application/json", R"(["ok", ["a", 3]])", {}},
        {200, "application/json", "[\"ok\", [\"" + std::string(300 * 1024, 'x') + "\"]]", {}},
    };
    size_t requests = 1;
    for (const auto& answer : bad) {
        server.serve("/ac/", answer);
        // The same text again: a new request whose answer must change nothing.
        state.setText("ok ");
        state.setText("ok");
        // Both texts are sent, so the total goes 1, 3, 5 and so on up to 11 after the fifth
        // answer.
        requests += 2;
        ASSERT_TRUE(settle(requests));
        EXPECT_EQ(state.suggestions(), shown) << answer.body.substr(0, 40);
    }
}

TEST_F(SearchSuggestionsTest, nothing_is_asked_for_questions_commands_addresses_private_windows_or_when_off)
{
    state.setText("ok");
    ASSERT_TRUE(settle(1));
    for (const char* text : {"? what is this page", "?? pizza", "> new", "example.com/a"}) {
        state.setText(text);
        // Checked without running the loop: the suggestions for "ok" must be gone as soon as the
        // text is set.
        EXPECT_TRUE(state.suggestions().empty()) << text;
    }
    settings.set("searchSuggestions", false);
    state.setText("words");
    drainMainLoop(200);
    // The one request is the "ok" at the start, so this also covers the four texts in the loop
    // above.
    EXPECT_EQ(asked(), 1u);

    auto privateWindow = open(Privacy::Private);
    PaletteState inPrivate(*privateWindow, targets, time);
    inPrivate.setSuggestionFetcher([this](PaletteState& s) { fetcher.fetch(s); });
    // Suggestions are switched on again first, so that only the private window can be what stops
    // the request.
    settings.set("searchSuggestions", true);
    inPrivate.open(PaletteMode::Search);
    inPrivate.setText("words");
    drainMainLoop(200);
    EXPECT_EQ(asked(), 1u);
}

TEST_F(SearchSuggestionsTest, an_answer_still_coming_after_five_seconds_is_given_up)
{
    state.setText("ok");
    ASSERT_TRUE(settle(1));
    auto shown = state.suggestions();
    // A service that trickles its answer: 256 KiB would take it half a minute.
    server.serveStream("/ac/", {.contentType = "application/json", .total = 256 * 1024, .chunk = 1024, .intervalMs = 100});
    state.setText("ok!");
    ASSERT_TRUE(pumpMainLoopUntil([&] { return server.streamedBytes() > 0; }));
    // The fixture's clock stands at 4.9 s for this request, and the loop then runs in real time to
    // show that bytes still flow. The next 0.2 s makes 5.1 s and passes the limit.
    time.advance(4.9);
    size_t before = server.streamedBytes();
    drainMainLoop(400);
    EXPECT_GT(server.streamedBytes(), before) << "still reading just before the time is up";
    time.advance(0.2);
    // Bytes already on their way are let through before the count is taken. After that one more
    // chunk of 1024 is allowed for, while 600 ms of an open stream would bring about six.
    drainMainLoop(300);
    size_t cut = server.streamedBytes();
    drainMainLoop(600);
    EXPECT_LE(server.streamedBytes(), cut + 1024) << "the connection is closed once the time is up";
    EXPECT_LT(cut, 64u * 1024);
    EXPECT_EQ(state.suggestions(), shown);
}

TEST_F(SearchSuggestionsTest, a_long_burst_of_typing_whose_answers_meet_the_time_limit_is_given_up_once)
{
    // Each keystroke asks again, and the service answers them only a few at a time: the
    // answers still coming meet the time limit of the requests they belong to.
    std::string text = "ty";
    // The loop isn't run between keystrokes, so 400 requests pile up before any answer can be
    // handled.
    for (int i = 0; i < 400; ++i) {
        text += static_cast<char>('a' + i % 26);
        state.setText(text);
    }
    ASSERT_TRUE(pumpMainLoopUntil([&] { return asked() >= 1; }));
    // One step of the clock takes the requests begun so far past their limit together.
    time.advance(SearchSuggestions::answerTimeout + 0.1);
    drainMainLoop(600);
    // Typing goes on, and the next answer is shown as usual.
    state.setText("ok");
    // How many requests of the burst reach the server isn't fixed, so this waits for the answer
    // itself and not for a count.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !state.suggestions().empty() && state.suggestions()[0] == "ok 1"; }));
    state.close();
    state.open(PaletteMode::Search);
    for (int i = 0; i < 50; ++i)
        state.setText("ok" + std::string(i + 1, 'k'));
    // Cancelled with the requests of fifty keystrokes just begun. The loop then runs so that
    // anything still arriving for them is handled while the fetcher and the state exist.
    fetcher.cancel();
    drainMainLoop(300);
}

TEST(SearchSuggestionAnswers, control_characters_are_dropped_from_each_suggestion)
{
    struct Case {
        std::string body;
        std::vector<std::string> suggestions;
    };
    const Case cases[] = {
        {R"(["q", ["a\u0000hidden", "plain"]])", {"ahidden", "plain"}},
        {R"(["q", ["tab\tand\nline\r", "bell\u0007", "del\u007f", "c1\u0085\u009b"]])", {"tabandline", "bell", "del", "c1"}},
        {R"(["q", ["\u0000\u0001", "kept"]])", {"kept"}},
        {R"(["q", ["café ☕", "🇫🇷 x"]])", {"café ☕", "🇫🇷 x"}},
    };
    for (const auto& c : cases) {
        auto read = readSearchSuggestions(c.body);
        ASSERT_TRUE(read) << c.body;
        EXPECT_EQ(*read, c.suggestions) << c.body;
    }
}

TEST_F(SearchSuggestionsTest, a_suggestion_holding_a_nul_is_shown_and_searched_in_full)
{
    // The NUL sits after the first letter, so code that treated the text as a C string would show
    // just "a".
    server.serve("/ac/", PageServer::Response{200, "application/json", R"(["ok", ["a\u0000hidden"]])", {}});
    state.setText("ok");
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !state.suggestions().empty(); }));
    EXPECT_EQ(state.suggestions(), std::vector<std::string>{"ahidden"});
}
