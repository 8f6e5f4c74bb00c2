/*
 * Calls the browser tools by name with JSON arguments and checks the text, the error flag and the
 * effect each has on tabs, pages and prompts. A test opens a tab, sets what its page scripts will
 * answer, makes the call and reads the result. Page answers must be set before the call:
 * scriptAnswers holds them by script name, while a page's own scriptAnswer takes over for that
 * page. Where the moment of an answer matters, the test passes its own callback to the executor
 * and moves the test clock with time.advance, so long waits cost no real time.
 */
#include "ExecutorFixture.h"

#include "agent/server/PresenterAgentPrompter.h"

#include <glib.h>

#include <chrono>

using namespace vimek;
using namespace vimek::test;

namespace {

// List tools put their rows into the result as JSON text, so that text is parsed again here. An
// error sentence isn't JSON: parse throws on it and the test fails there.
json::Json rowsOf(const std::optional<json::Json>& result)
{
    return json::Json::parse(ExecutorFixture::text(result));
}

} // namespace

// --- Page actions: a failing page script is never a success, a refusal is no error -----

TEST_F(ExecutorFixture, action_answers_map_to_results)
{
    struct Case {
        const char* tool;
        json::Json arguments;
        // Three outcomes are told apart: no answer gives the tool's own failure sentence, an
        // object with "refused" gives its text without the error flag, and one with "error" gives
        // its text with the flag.
        std::optional<json::Json> answer; // none: the script failed
        // Only the start of the text is compared, so a row may leave out the advice that follows,
        // such as "Call snapshot and use a ref instead."
        std::string expected;
        bool isError;
    };
    const Case cases[] = {
        {"click", {{"ref", "e1"}}, json::Json("Clicked Sign in"), "Clicked Sign in", false},
        {"click", {{"selector", "a[["}}, std::nullopt, "The click failed in the page", true},
        {"click", {{"ref", "e9"}}, json::Json {{"refused", "No element found. Call snapshot for refs."}},
            "No element found. Call snapshot for refs.", false},
        {"click", {{"selector", "a[["}},
            json::Json {{"error", "That selector isn't valid CSS. Call snapshot and use a ref instead."}},
            "That selector isn't valid CSS.", true},
        {"type", {{"ref", "e2"}, {"text", "hi"}},
            json::Json {{"refused", "Agents cannot type into password fields. Use ask_user."}},
            "Agents cannot type into password fields. Use ask_user.", false},
        {"type", {{"text", "hi"}}, json::Json {{"refused", "No field found."}}, "No field found.", false},
        {"type", {{"ref", "e2"}, {"text", "hi"}}, std::nullopt, "Typing failed in the page", true},
        {"type", {{"ref", "e2"}, {"text", "hi"}}, json::Json("Typed into Name"), "Typed into Name", false},
        {"select_option", {{"ref", "e3"}, {"option", "x"}}, std::nullopt, "Choosing failed in the page", true},
        {"select_option", {{"ref", "e3"}, {"option", "x"}},
            json::Json {{"refused", "That isn't a dropdown (select). Click it and pick the option instead."}},
            "That isn't a dropdown (select).", false},
        {"press_key", {{"key", "Escape"}}, std::nullopt, "The key press failed in the page", true},
        {"scroll", {{"screens", 2}}, std::nullopt, "Scrolling failed in the page", true},
    };
    Tab& tab = addTab("https://example.com/", true);
    for (const auto& c : cases) {
        // A script without an entry counts as failed, so leftovers must go. Otherwise the second
        // row, a click with no answer, would still find "Clicked Sign in" from the first.
        scriptAnswers.clear();
        // Tools have snake_case names and their page scripts camelCase ones. An answer stored
        // under "press_key" would not be found, and its row would test a failed script instead.
        const char* script = std::string(c.tool) == "select_option" ? "selectOption"
            : std::string(c.tool) == "press_key"                    ? "pressKey"
                                                                    : c.tool;
        if (c.answer)
            scriptAnswers[script] = *c.answer;
        // The rows are const and written without a tab, whose id is known only at run time, so
        // each call gets a copy with tab_id added.
        json::Json arguments = c.arguments;
        arguments["tab_id"] = id(tab);
        auto result = call(c.tool, arguments, ToolCaller::Trusted);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with".
        EXPECT_EQ(text(result).rfind(c.expected, 0), 0u) << c.tool << ": " << text(result);
        EXPECT_EQ(isError(result), c.isError) << c.tool << ": " << text(result);
    }
}

TEST_F(ExecutorFixture, scripts_get_their_arguments_as_literals_in_the_agent_world)
{
    Tab& tab = addTab("https://example.com/", true);
    // The text tries to close the string literal it is placed in and run a statement of its own.
    // It ends in U+2028, a line separator that JavaScript has not always let stand raw inside a
    // string.
    std::string hostile = "\"); document.title = 'owned'; (\"\u2028";
    call("type", {{"tab_id", id(tab)}, {"ref", "e1"}, {"text", hostile}}, ToolCaller::Trusted);
    // Stops the test unless exactly one script ran, since front() on an empty list is undefined.
    ASSERT_EQ(pageOf(tab).scripts.size(), 1u);
    const std::string& script = pageOf(tab).scripts.front();
    // The text arrives JSON-escaped and ASCII only, so it stays one string literal.
    EXPECT_NE(script.find("const text = \"\\\"); document.title = 'owned'; (\\\"\\u2028\";"), std::string::npos);
    // The raw separator must be missing from the whole script, not just from the literal checked
    // above.
    EXPECT_EQ(script.find("\u2028"), std::string::npos);
    // The call gave no submit argument, so the script must spell out the default.
    EXPECT_NE(script.find("const submit = false;"), std::string::npos);
    // The shared helpers travel inside the same script, whole and unchanged.
    EXPECT_NE(script.find(std::string(pageScriptSource("elementHelpers"))), std::string::npos);
}

TEST_F(ExecutorFixture, a_page_that_never_answers_still_ends_the_call)
{
    Tab& tab = addTab("https://example.com/", true);
    scriptAnswers.clear();
    pageOf(tab).scriptAnswer = nullptr; // scripts now wait forever
    auto result = call("snapshot", {{"tab_id", id(tab)}}, ToolCaller::Trusted, 40);
    // An empty JSON list, not a missing result: the call gives up on the page and still answers
    // the agent.
    EXPECT_EQ(text(result), "[]");
}

TEST_F(ExecutorFixture, a_click_waits_for_the_load_it_started)
{
    Tab& tab = addTab("https://example.com/", true);
    scriptAnswers["click"] = "Clicked Next";
    // The click script has its answer ready at once, so the load flag is what holds the result
    // back during the next two seconds.
    pageOf(tab).loading = true;
    std::optional<json::Json> result;
    executor->call("click", {{"tab_id", id(tab)}, {"ref", "e1"}}, ToolCaller::Trusted,
        [&](json::Json r) { result = std::move(r); });
    time.advance(2);
    EXPECT_FALSE(result);
    pageOf(tab).loading = false;
    // The end of the load must be noticed within 0.2 seconds, long before the limit that the next
    // test checks.
    time.advance(0.2);
    EXPECT_EQ(text(result), "Clicked Next");
}

TEST_F(ExecutorFixture, the_load_wait_gives_up_after_eighteen_seconds)
{
    Tab& tab = addTab("https://example.com/", true);
    // The flag stays set to the end of the test, so only the time limit can end this wait.
    pageOf(tab).loading = true;
    std::optional<json::Json> result;
    executor->call("reload", {{"tab_id", id(tab)}}, ToolCaller::Trusted, [&](json::Json r) { result = std::move(r); });
    time.advance(17.9);
    EXPECT_FALSE(result);
    // 17.9 and 0.3 make 18.2 seconds, just past the limit. The page is still loading, yet the
    // answer is the normal one.
    time.advance(0.3);
    EXPECT_EQ(text(result), "Reloaded.");
    EXPECT_EQ(pageOf(tab).reloads, 1);
}

// Calls still waiting when the executor goes (the agent server shut down at quit) never
// come back into it: their timers, page answers and dialogs find nothing to do.
TEST_F(ExecutorFixture, calls_waiting_when_the_executor_goes_never_run_again)
{
    Tab& tab = addTab("https://example.com/", true);
    // The text is never found, so wait_for keeps waiting towards its five seconds.
    scriptAnswers["waitFor"] = false;
    // Nothing is loading here, but the final count of 0 shows that this click too has not answered
    // by the time the executor goes.
    scriptAnswers["click"] = "Clicked Next";
    int answers = 0;
    auto count = [&](json::Json) { ++answers; };
    executor->call("wait_for", {{"tab_id", id(tab)}, {"text", "x"}, {"timeout_ms", 5000}}, ToolCaller::Trusted, count);
    executor->call("click", {{"tab_id", id(tab)}, {"ref", "e1"}}, ToolCaller::Trusted, count);
    // An untrusted click on a submit button waits for the user's answer.
    scriptAnswers["elementFacts"] = json::Json {{"submit", true}, {"label", "Buy"}};
    executor->call("click", {{"tab_id", id(tab)}, {"ref", "e2"}}, ToolCaller::Untrusted, count);
    // Makes sure a prompt is really up. Without one, answering it below would prove nothing.
    ASSERT_EQ(prompts.pending(), 1u);
    // A script the page answers only later.
    pageOf(tab).scriptAnswer = nullptr;
    executor->call("snapshot", {{"tab_id", id(tab)}}, ToolCaller::Trusted, count);

    // The executor must go first. Only then is each thing that could call back into it set off:
    // the prompt's answer, the page's late script answer and the timers.
    executor.reset();
    prompts.answer(1);
    pageOf(tab).answerPendingScripts(json::Json("[]"));
    // Thirty seconds outlast both the five-second wait_for and the eighteen-second load limit, so
    // any timer left over would have fired.
    time.advance(30);
    // Zero also means that the waiting calls are dropped silently and not answered with an error
    // while the executor is torn down.
    EXPECT_EQ(answers, 0);
}

// --- Numbers from agents are clamped ---------------------------------------------------

TEST_F(ExecutorFixture, wait_for_times_are_clamped)
{
    Tab& tab = addTab("https://example.com/", true);
    scriptAnswers["waitFor"] = false;
    // A negative time counts as no time at all: the call ends before the page is asked even once,
    // which the count of 0 shows.
    auto negative = call("wait_for", {{"tab_id", id(tab)}, {"text", "x"}, {"timeout_ms", -5}}, ToolCaller::Trusted);
    EXPECT_EQ(text(negative), "Timed out.");
    EXPECT_EQ(ranCount("waitFor"), 0);

    std::optional<json::Json> result;
    // 1e300 fits no integer type, and converting such a double is undefined in C++, so the limit
    // has to be applied while it is still a double.
    executor->call("wait_for", {{"tab_id", id(tab)}, {"text", "x"}, {"timeout_ms", 1e300}}, ToolCaller::Trusted,
        [&](json::Json r) { result = std::move(r); });
    // The constant is in milliseconds and the clock in seconds. One second past the cap, the
    // timeout must have come.
    time.advance(BrowserToolExecutor::maxWaitMilliseconds / 1000 + 1);
    EXPECT_EQ(text(result), "Timed out.");
    EXPECT_TRUE(isError(result));

    // An error from the page is passed on as the result, where false only means "not yet" and
    // keeps the wait going.
    scriptAnswers["waitFor"] = json::Json {{"error", "That selector isn't valid CSS. Call snapshot and use a ref instead."}};
    auto invalid = call("wait_for", {{"tab_id", id(tab)}, {"selector", "[["}}, ToolCaller::Trusted);
    EXPECT_TRUE(isError(invalid));
    EXPECT_EQ(text(invalid).rfind("That selector isn't valid CSS.", 0), 0u);
}

TEST_F(ExecutorFixture, read_page_cuts_to_max_chars)
{
    Tab& tab = addTab("https://example.com/page", true);
    tab.updateRecord([](TabRecord& r) { r.title = "Example"; });
    // Characters are counted as a reader sees them. The thumb and its skin tone are two code
    // points but one character, the 13th after "Héllo", a space, "wörld" and a space. Counting
    // code points would cut the tone off at 13.
    scriptAnswers["readPage"] = "Héllo wörld 👍🏽 and more";
    // The page cuts first (a real page is tested with the engine); the count here is exact.
    struct Case {
        json::Json maxChars;
        std::string body;
    };
    // Zero and negative limits leave only the title and address. A fraction, a huge number and a
    // string are not taken as limits, so 2.5 does not become 2 and "10" does not become 10, and
    // the text comes back whole.
    const Case cases[] = {
        {json::Json(5), "Héllo"},
        {json::Json(13), "Héllo wörld 👍🏽"},
        {json::Json(0), ""},
        {json::Json(-3), ""},
        {json::Json(2.5), "Héllo wörld 👍🏽 and more"},
        {json::Json(1e300), "Héllo wörld 👍🏽 and more"},
        {json::Json("10"), "Héllo wörld 👍🏽 and more"},
    };
    for (const auto& c : cases) {
        auto result = call("read_page", {{"tab_id", id(tab)}, {"max_chars", c.maxChars}});
        EXPECT_EQ(text(result), "# Example\nhttps://example.com/page\n\n" + c.body) << c.maxChars.dump();
    }
}

// --- Tab, bookmark, history and question tools -----------------------------------------

TEST_F(ExecutorFixture, list_tabs_reports_every_tab_of_the_first_window)
{
    Tab& user = addTab("https://example.com/", false);
    Tab& agent = addTab("https://agent.example/", true);
    window->selectTab(user);
    // The random id matches no space of the window, which is why the last row reports an empty
    // space name but is still listed.
    TabRecord orphan;
    orphan.space = Uuid::random();
    orphan.url = "https://sleepy.example/";
    Tab& sleeping = window->openTab(window->makeTab(orphan));
    auto rows = rowsOf(call("list_tabs"));
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["id"], id(user));
    EXPECT_EQ(rows[0]["on_screen"], true);
    EXPECT_EQ(rows[0]["agent"], false);
    EXPECT_EQ(rows[0]["space"], window->activeSpace().name);
    EXPECT_EQ(rows[1]["id"], id(agent));
    // Only the selected tab is on screen; the agent's tab was added later but not selected.
    EXPECT_EQ(rows[1]["on_screen"], false);
    EXPECT_EQ(rows[1]["agent"], true);
    EXPECT_EQ(rows[2]["id"], id(sleeping));
    EXPECT_EQ(rows[2]["asleep"], true);
    EXPECT_EQ(rows[2]["space"], "");
}

TEST_F(ExecutorFixture, list_bookmarks_lists_links_in_tree_order)
{
    // The tree is walked depth first and only links are listed. X, then Work with A and B, then
    // Empty, then Y gives X, A, B, Y: a folder adds its children in its own place, and an empty
    // one adds nothing.
    Bookmark folder = Bookmark::folder("Work");
    folder.children = std::vector<Bookmark> {Bookmark::link("https://a.example/", "A"), Bookmark::link("https://b.example/", "B")};
    bookmarks.setItems({Bookmark::link("https://x.example/", "X"), folder, Bookmark::folder("Empty"),
        Bookmark::link("https://y.example/", "Y")});
    auto rows = rowsOf(call("list_bookmarks"));
    std::vector<std::string> titles;
    for (const auto& row : rows)
        titles.push_back(row["title"]);
    EXPECT_EQ(titles, (std::vector<std::string> {"X", "A", "B", "Y"}));
}

// The store reads its file in the background; an agent that asks at once gets the user's
// bookmarks once they are there, never an empty list.
TEST_F(ExecutorFixture, list_bookmarks_asked_before_the_file_is_read_answers_once_it_is)
{
    dir.write("later.json", R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Kept","url":"https://kept.example/"}])");
    Bookmarks later(dir.path() / "later.json", &alerts);
    // The services are the fixture's own except for the bookmarks. They hold a plain pointer to
    // the store, so the store is declared before the executor and destroyed after it.
    BrowserToolServices tools = toolServices();
    tools.bookmarks = &later;
    BrowserToolExecutor reader(tools);
    std::optional<json::Json> result;
    reader.call("list_bookmarks", json::Json::object(), ToolCaller::Untrusted, [&](json::Json r) { result = std::move(r); });
    EXPECT_FALSE(result) << "answered before the file was read";
    // The file is read in real time, so the test clock can't bring the answer. The GLib main loop
    // is turned instead, with a real deadline so that a lost answer fails the test and doesn't
    // hang it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, FALSE);
    auto rows = rowsOf(result);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["title"], "Kept");
}

TEST_F(ExecutorFixture, search_history_matches_newest_first_within_the_limit)
{
    history.recordVisit("https://news.example/one", "Morning News", WindowKind::Ordinary);
    // The gaps give the matching visits different times, without which "newest first" could not be
    // checked.
    time.advance(10);
    history.recordVisit("https://other.example/news", "Other", WindowKind::Ordinary);
    time.advance(10);
    history.recordVisit("https://news.example/two", "Evening news", WindowKind::Ordinary);
    history.recordVisit("https://cooking.example/", "Recipes", WindowKind::Ordinary);
    struct Case {
        json::Json arguments;
        std::vector<std::string> urls;
    };
    // Case is ignored, and the address counts as well as the title: "Other" matches only through
    // its /news path. Zero and negative limits give no rows, 1e40 gives all three matches, and an
    // empty query matches nothing rather than everything.
    const Case cases[] = {
        {{{"query", "NEWS"}}, {"https://news.example/two", "https://other.example/news", "https://news.example/one"}},
        {{{"query", "news"}, {"limit", 1}}, {"https://news.example/two"}},
        {{{"query", "news"}, {"limit", 0}}, {}},
        {{{"query", "news"}, {"limit", -4}}, {}},
        {{{"query", "news"}, {"limit", 1e40}}, {"https://news.example/two", "https://other.example/news", "https://news.example/one"}},
        {{{"query", ""}}, {}},
    };
    for (const auto& c : cases) {
        auto rows = rowsOf(call("search_history", c.arguments));
        std::vector<std::string> urls;
        for (const auto& row : rows)
            urls.push_back(row["url"]);
        EXPECT_EQ(urls, c.urls) << c.arguments.dump();
    }
    // The word is in the title only, as the address says "cooking", so this shows that titles are
    // searched too.
    auto rows = rowsOf(call("search_history", {{"query", "recipes"}}));
    EXPECT_EQ(rows[0]["visits"], 1);
}

TEST_F(ExecutorFixture, open_tab_opens_an_agent_tab_in_the_background)
{
    Tab& user = addTab("https://example.com/", false);
    window->selectTab(user);
    auto refused = call("open_tab", {{"url", "javascript:alert(1)"}});
    EXPECT_EQ(text(refused), "Agents can open http and https addresses only.");
    EXPECT_TRUE(isError(refused));
    auto file = call("open_tab", {{"url", "file:///etc/passwd"}});
    EXPECT_TRUE(isError(file));
    // Both refusals come before any tab is made, so the user's tab is still the only one.
    EXPECT_EQ(window->tabs().size(), 1u);

    // The address has no scheme, and its port puts a colon where a scheme would have one. It must
    // still be read as a host and get http.
    auto opened = call("open_tab", {{"url", "127.0.0.1:8080/page"}});
    ASSERT_FALSE(isError(opened)) << text(opened);
    auto answer = rowsOf(opened);
    ASSERT_EQ(window->tabs().size(), 2u);
    Tab& tab = *window->tabs()[1];
    EXPECT_EQ(answer["tab_id"], id(tab));
    EXPECT_EQ(answer["url"], "http://127.0.0.1:8080/page");
    EXPECT_TRUE(tab.agentOwned());
    // Without focus, the user's tab stays the active one.
    EXPECT_EQ(window->activeTab(), &user);
    // The whole list is compared, so the address must be loaded once and only once.
    EXPECT_EQ(pageOf(tab).loadedURLs, std::vector<std::string>{"http://127.0.0.1:8080/page"});

    call("open_tab", {{"url", "https://focus.example/"}, {"focus", true}});
    EXPECT_EQ(window->activeTab()->record().url, "https://focus.example/");
}

TEST_F(ExecutorFixture, navigate_refuses_other_schemes_and_reports_where_it_ended)
{
    Tab& tab = addTab("https://example.com/", true);
    auto refused = call("navigate", {{"tab_id", id(tab)}, {"url", "data:text/html,hi"}});
    EXPECT_TRUE(isError(refused));
    // Being refused leaves the tab usable: the same tab then takes an https address.
    auto moved = call("navigate", {{"tab_id", id(tab)}, {"url", "https://example.org/next"}});
    EXPECT_EQ(rowsOf(moved)["url"], "https://example.org/next");
    EXPECT_EQ(pageOf(tab).loadedURLs.back(), "https://example.org/next");
}

TEST_F(ExecutorFixture, ask_user_waits_for_the_answer)
{
    std::optional<json::Json> first;
    executor->call("ask_user", {{"question", "Code?"}}, ToolCaller::Untrusted, [&](json::Json r) { first = std::move(r); });
    ASSERT_TRUE(executor->question());
    EXPECT_EQ(executor->question()->text, "Code?");
    EXPECT_EQ(activations, 1);
    // A question has no time limit; after an hour the call is still open.
    time.advance(3600);
    EXPECT_FALSE(first);

    // A newer question replaces the shown one, and the older call still ends.
    std::optional<json::Json> second;
    executor->call("ask_user", {{"question", "Which?"}}, ToolCaller::Untrusted, [&](json::Json r) { second = std::move(r); });
    EXPECT_EQ(text(first), "The user didn't answer.");
    // The reply function is copied because answering takes the question away. After that,
    // executor->question() is empty and can't be used to reach it.
    auto reply = executor->question()->reply;
    reply("The blue one");
    EXPECT_EQ(text(second), "The blue one");
    EXPECT_FALSE(isError(second));
    EXPECT_FALSE(executor->question());
    reply("again"); // a second reply does nothing

    std::optional<json::Json> third;
    // A call with no question text still shows a question, and an empty reply counts as no answer.
    executor->call("ask_user", {}, ToolCaller::Untrusted, [&](json::Json r) { third = std::move(r); });
    executor->question()->reply("");
    EXPECT_EQ(text(third), "The user didn't answer.");
}

TEST_F(ExecutorFixture, evaluate_needs_the_users_permission_even_when_trusted)
{
    Tab& tab = addTab("https://example.com/", true);
    // Trusted callers skip other checks but not this one: the user's setting decides, and no
    // script reaches the page while it is off.
    auto refused = call("evaluate", {{"tab_id", id(tab)}, {"script", "return 1+1"}}, ToolCaller::Trusted);
    EXPECT_EQ(text(refused), "The user hasn't allowed agents to run JavaScript (Settings › Developer).");
    EXPECT_TRUE(isError(refused));
    EXPECT_TRUE(pageOf(tab).scripts.empty());

    settings.set("agentJavaScript", true);
    // The page plays the engine: the start answers at once, the settled value (as the page
    // sorted it) comes with the next read of the slot.
    struct Case {
        const char* script;
        json::Json read; // what reading the slot answers
        std::string text;
        bool isError;
    };
    // A JSON value comes back indented under "result", a text value as it stands, and a missing
    // value as "undefined". In the last row the page sends the size in place of the value, and
    // that is an error.
    const Case cases[] = {
        {"return 1+1", measured({{"settled", true}, {"value", {{"json", 2}}}}), "{\n  \"result\": 2\n}", false},
        {"return document.body", measured({{"settled", true}, {"value", {{"text", "HTMLBodyElement <body>"}}}}),
            "HTMLBodyElement <body>", false},
        {"return undefined", measured({{"settled", true}}), "undefined", false},
        {"throw 1", measured({{"settled", true}, {"failed", true}}), "undefined", false},
        {"return 'x'.repeat(5e6)", {{"tooLarge", 5000010}},
            "The page's answer is too large to send: 5000010 characters of JSON", true},
    };
    for (const auto& c : cases) {
        // The tool sends two kinds of script, told apart by their text: one starts the agent's
        // code, the others read the slot. The function refers to the current row, so each row has
        // to set its own.
        pageOf(tab).scriptAnswer = [&](const std::string& script) -> std::optional<nlohmann::json> {
            if (script.find("return 'started'") != std::string::npos) {
                // The agent's code becomes the body of an async function, which is what lets it
                // use return and await.
                EXPECT_NE(script.find("const value = await (async () => { " + std::string(c.script)), std::string::npos);
                return measured("started");
            }
            return c.read;
        };
        auto result = call("evaluate", {{"tab_id", id(tab)}, {"script", c.script}});
        EXPECT_EQ(text(result).rfind(c.text, 0), 0u) << c.script << ": " << text(result);
        EXPECT_EQ(isError(result), c.isError) << c.script;
    }
}

TEST_F(ExecutorFixture, a_value_too_large_to_bring_back_is_an_error_that_says_so)
{
    Tab& tab = addTab("https://example.com/page", true);
    // Whatever script is asked for, the page says that its answer is too large.
    pageOf(tab).scriptAnswer = [](const std::string&) -> std::optional<nlohmann::json> {
        return json::Json {{"tooLarge", 6000000}};
    };
    for (const char* tool : {"read_page", "snapshot"}) {
        auto result = call(tool, {{"tab_id", id(tab)}});
        EXPECT_TRUE(isError(result)) << tool;
        EXPECT_EQ(text(result).rfind("The page's answer is too large to send: 6000000 characters", 0), 0u) << text(result);
    }
    // read_page has a limit that the agent can lower, so its message says how to get an answer
    // that fits.
    EXPECT_NE(text(call("read_page", {{"tab_id", id(tab)}})).find("smaller max_chars"), std::string::npos);
}

TEST_F(ExecutorFixture, screenshot_answers_a_png_image_without_an_error_flag)
{
    Tab& tab = addTab("https://example.com/", true);
    auto shot = call("screenshot", {{"tab_id", id(tab)}});
    ASSERT_TRUE(shot);
    // The flag must be missing altogether; a flag set to false would fail here.
    EXPECT_FALSE(shot->contains("isError"));
    EXPECT_EQ((*shot)["content"][0]["mimeType"], "image/png");
    EXPECT_EQ((*shot)["content"][0]["data"], "iVBORw0KGgo=");
}

TEST_F(ExecutorFixture, focus_and_close_go_through_the_window)
{
    Tab& user = addTab("https://example.com/", false);
    Tab& agent = addTab("https://agent.example/", true);
    window->selectTab(user);
    EXPECT_EQ(text(call("focus_tab", {{"tab_id", id(agent)}})), "On screen.");
    EXPECT_EQ(window->activeTab(), &agent);
    // The id is copied first, because closing destroys the tab that the reference points to.
    Uuid closed = agent.id();
    EXPECT_EQ(text(call("close_tab", {{"tab_id", closed.string()}})), "Closed.");
    EXPECT_EQ(window->tab(closed), nullptr);
}

TEST_F(ExecutorFixture, an_unknown_tool_says_so_whatever_its_arguments)
{
    Tab& agent = addTab("https://agent.example/", true);
    // The name is checked before the arguments. Otherwise the last set, with a tab_id that matches
    // nothing, would answer that there is no such tab.
    for (const json::Json& arguments : {json::Json::object(), json::Json {{"tab_id", id(agent)}}, json::Json {{"tab_id", "gone"}}}) {
        auto result = call("format_disk", arguments);
        EXPECT_EQ(text(result), "Unknown tool format_disk.") << arguments.dump();
        EXPECT_EQ((*result)["isError"], true);
    }
}

TEST(PresenterAgentPrompter, approval_goes_through_the_prompt_presenter)
{
    FakePromptPresenter presenter;
    int activations = 0;
    PresenterAgentPrompter prompter(presenter, [&] { ++activations; });
    std::optional<int> chosen;
    // The final 0 is the index of the cancel button, "Don't Allow".
    prompter.present({"sparkle", "Claude wants to use Vimek", "It can open its own tabs.", {"Don't Allow", "Allow"}, 0},
        [&](int button) { chosen = button; });
    ASSERT_EQ(presenter.pending(), 1u);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(presenter.asked[0].promptContent.title, "Claude wants to use Vimek");
    EXPECT_EQ(presenter.asked[0].promptContent.cancel, 0);
    // The prompt is tied to no window.
    EXPECT_FALSE(presenter.asked[0].window);
    // Button 1 is "Allow", and its index reaches the callback unchanged.
    presenter.answer(1);
    EXPECT_EQ(chosen, 1);
}

TEST_F(ExecutorFixture, a_trusted_caller_names_its_window)
{
    addTab("https://first.example/", false);
    auto second = open();
    Tab& theirs = addTab("https://second.example/", false, second.get());
    auto callIn = [&](Browser& in, const std::string& name, json::Json arguments = json::Json::object()) {
        std::optional<json::Json> result;
        executor->callIn(in, name, arguments, [&](json::Json r) { result = std::move(r); });
        // Time moves in steps of 0.05 seconds so that waits inside a tool can run out. After 20
        // seconds the loop gives up and the empty result fails the checks.
        for (double waited = 0; !result && waited < 20; waited += 0.05)
            time.advance(0.05);
        return result;
    };
    // Outside agents and plain calls keep to the first window.
    auto rows = rowsOf(call("list_tabs", json::Json::object(), ToolCaller::Trusted));
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.back()["id"], id(theirs));
    EXPECT_EQ(text(call("read_page", {{"tab_id", id(theirs)}}, ToolCaller::Trusted)),
        "No tab with that tab_id. Call list_tabs.");
    // The named window's tabs are listed and found, and new tabs open there.
    rows = rowsOf(callIn(*second, "list_tabs"));
    ASSERT_EQ(rows.size(), second->tabs().size());
    EXPECT_EQ(rows.back()["id"], id(theirs));
    // It is enough that the tab was found; what the page answered doesn't matter here.
    EXPECT_NE(text(callIn(*second, "read_page", {{"tab_id", id(theirs)}})), "No tab with that tab_id. Call list_tabs.");
    const auto before = second->tabs().size();
    callIn(*second, "open_tab", {{"url", "https://third.example/"}});
    EXPECT_EQ(second->tabs().size(), before + 1);
}
