/*
 * Drives BrowserToolExecutor through the checks between a tool call and a page: an ordinary window
 * must exist, the tool must be known, the tab must be in that window, the caller must be allowed
 * to act on it, and the user may have to confirm. The gate table runs as a parameterised test with
 * a new fixture for each row. The Confirmation tests start calls directly and answer the fake
 * prompt by button index. Pages reply from scriptAnswers, and the fixture records the scripts they
 * ran, which shows whether an action reached the page.
 */
#include "ExecutorFixture.h"

#include <cctype>

using namespace vimek;
using namespace vimek::test;

namespace {

// Selects the tab_id a case sends. None sends no tab_id, OtherWindowTab sends the id of a real tab
// in a second window, and NotAUuid sends the text "tab-1".
enum class Target { None, UserTab, AgentTab, OtherWindowTab, NotAUuid };

struct GateCase {
    // Serves as the failure message and, with punctuation replaced, as the test's name, so it must
    // stay unique among the rows even after that replacement.
    const char* what;
    const char* tool;
    Target target;
    ToolCaller caller;
    // Stored as the agentUserTabs setting, which lets an untrusted caller act on tabs the agent
    // doesn't own.
    bool userTabsAllowed;
    const char* expected; // the start of the answer's text
    bool isError;
};

constexpr const char* userTabMessage = "That's the user's own tab.";

// For an untrusted caller, read_page, snapshot, screenshot and focus_tab work on the user's own
// tab, while navigate, close_tab and scroll are refused there. The scroll rows show the three ways
// past that refusal: a trusted caller, the setting, or a tab the agent owns.
const GateCase gateCases[] = {
    // A name no tool has says so before any tab is looked at.
    {"unknown tool without a tab", "fly", Target::None, ToolCaller::Untrusted, false, "Unknown tool fly.", true},
    {"unknown tool on the user's tab", "fly", Target::UserTab, ToolCaller::Untrusted, false, "Unknown tool fly.", true},
    {"unknown tool on an agent tab", "fly", Target::AgentTab, ToolCaller::Untrusted, false, "Unknown tool fly.", true},
    {"tab id that is no UUID", "read_page", Target::NotAUuid, ToolCaller::Untrusted, false, "No tab with that tab_id.", true},
    {"tab of the second window", "read_page", Target::OtherWindowTab, ToolCaller::Trusted, false, "No tab with that tab_id.", true},
    {"read the user's tab", "read_page", Target::UserTab, ToolCaller::Untrusted, false, "# ", false},
    {"snapshot the user's tab", "snapshot", Target::UserTab, ToolCaller::Untrusted, false, "[]", false},
    {"capture the user's tab", "screenshot", Target::UserTab, ToolCaller::Untrusted, false, "", false},
    {"show the user's tab", "focus_tab", Target::UserTab, ToolCaller::Untrusted, false, "On screen.", false},
    {"navigate the user's tab", "navigate", Target::UserTab, ToolCaller::Untrusted, false, userTabMessage, true},
    {"close the user's tab", "close_tab", Target::UserTab, ToolCaller::Untrusted, false, userTabMessage, true},
    {"scroll the user's tab", "scroll", Target::UserTab, ToolCaller::Untrusted, false, userTabMessage, true},
    {"trusted caller scrolls the user's tab", "scroll", Target::UserTab, ToolCaller::Trusted, false, "At 0", false},
    {"user allowed agents on their tabs", "scroll", Target::UserTab, ToolCaller::Untrusted, true, "At 0", false},
    {"agent scrolls its own tab", "scroll", Target::AgentTab, ToolCaller::Untrusted, false, "At 0", false},
    {"close an agent tab", "close_tab", Target::AgentTab, ToolCaller::Untrusted, false, "Closed.", false},
};

class ExecutorGates : public ExecutorFixture, public ::testing::WithParamInterface<GateCase> {};

} // namespace

TEST_P(ExecutorGates, gates_answer_in_their_order)
{
    const GateCase& c = GetParam();
    // Written for both values, so no row depends on the setting's default.
    settings.set("agentUserTabs", c.userTabsAllowed);
    scriptAnswers["scroll"] = "At 0 of 1000";
    Tab& user = addTab("https://example.com/", false);
    Tab& agent = addTab("https://agent.example/", true);
    auto second = open();
    // This tab is agent-owned and its row uses a trusted caller, so ownership can't be the reason
    // for the refusal; only the window can.
    Tab& elsewhere = addTab("https://other.example/", true, second.get());

    json::Json arguments = json::Json::object();
    switch (c.target) {
    case Target::None:
        break;
    case Target::UserTab:
        arguments["tab_id"] = id(user);
        break;
    case Target::AgentTab:
        arguments["tab_id"] = id(agent);
        break;
    case Target::OtherWindowTab:
        arguments["tab_id"] = id(elsewhere);
        break;
    case Target::NotAUuid:
        arguments["tab_id"] = "tab-1";
        break;
    }
    auto result = call(c.tool, arguments, c.caller);
    ASSERT_TRUE(result) << c.what;
    // An image has no text to compare. A failed screenshot goes on to the checks below, where the
    // empty prefix matches anything but the isError comparison fails.
    if (std::string(c.tool) == "screenshot" && !isError(result)) {
        EXPECT_EQ((*result)["content"][0]["type"], "image") << c.what;
        return;
    }
    // With position 0, rfind can only match at the start, so this is a prefix test: "At 0" accepts
    // "At 0 of 1000".
    EXPECT_EQ(text(result).rfind(c.expected, 0), 0u) << c.what << ": " << text(result);
    EXPECT_EQ(isError(result), c.isError) << c.what;
}

// GoogleTest names may hold only letters, digits and underscores, so "show the user's tab" becomes
// "show_the_user_s_tab". The cast to unsigned char is needed because isalnum is undefined for
// negative char values.
INSTANTIATE_TEST_SUITE_P(Table, ExecutorGates, ::testing::ValuesIn(gateCases),
    [](const ::testing::TestParamInfo<GateCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(ExecutorFixture, only_private_windows_means_no_window_for_any_tool)
{
    // The fixture's constructor has already opened an ordinary window, which would satisfy the
    // tools, so the browsers are reset before the private one is opened.
    Browser::resetAllForTesting();
    window = open(Privacy::Private);
    addTab("https://example.com/", true);
    // The unknown tool "fly" gets the same answer as the real ones, which proves that the window
    // check comes before the name check.
    for (const char* tool : {"list_bookmarks", "list_tabs", "open_tab", "click", "fly"}) {
        auto result = call(tool, {{"tab_id", id(*window->tabs().front())}, {"url", "https://a.example/"}});
        EXPECT_EQ(text(result), "Vimek has no open window.") << tool;
        EXPECT_TRUE(isError(result)) << tool;
    }
    // open_tab was among the calls and must not have added a tab to the private window.
    EXPECT_TRUE(window->tabs().size() == 1);
}

TEST_F(ExecutorFixture, a_sleeping_tab_is_woken_before_the_tool_acts)
{
    // Built by hand because addTab also loads the tab, and this test needs one that has no page
    // yet.
    TabRecord r;
    r.space = window->activeSpaceID();
    r.url = "https://example.com/";
    Tab& tab = window->openTab(window->makeTab(r));
    ASSERT_FALSE(tab.hasPage());
    auto result = call("read_page", {{"tab_id", id(tab)}});
    EXPECT_FALSE(isError(result));
    ASSERT_TRUE(tab.hasPage());
    // The whole list is compared, so waking the tab must load its recorded address exactly once.
    EXPECT_EQ(pageOf(tab).loadedURLs, std::vector<std::string>{"https://example.com/"});
}

// --- Confirmation of consequential actions ---------------------------------------------

class Confirmation : public ExecutorFixture {
protected:
    Tab& tab = addTab("https://www.shop.example/cart", true);
    // Sets what the page reports about the element concerned; the executor decides from these
    // facts whether to ask.
    void facts(json::Json value) { scriptAnswers["elementFacts"] = std::move(value); }
};

TEST_F(Confirmation, a_declined_click_leaves_the_page_untouched)
{
    // With submit false, the wording of the label is what triggers the question.
    facts({{"label", "Place order"}, {"submit", false}});
    scriptAnswers["click"] = "Clicked Place order";
    std::optional<json::Json> result;
    // The fixture's call() returns as soon as a prompt is pending, and its callback writes to a
    // local that is then gone. Calling the executor directly keeps result alive until the prompt
    // is answered.
    executor->call("click", {{"tab_id", id(tab)}, {"ref", "e3"}}, ToolCaller::Untrusted,
        [&](json::Json r) { result = std::move(r); });
    ASSERT_EQ(prompts.pending(), 1u);
    const PromptContent& promptContent = prompts.asked.back().promptContent;
    EXPECT_EQ(promptContent.title, "An agent wants to click “Place order” on shop.example");
    EXPECT_EQ(promptContent.message, "This may submit, send or buy something, and can't always be undone.");
    EXPECT_EQ(promptContent.buttons, (std::vector<std::string>{"Don't Allow", "Allow"}));
    // Index 0 is "Don't Allow", so cancelling the dialog counts as declining.
    EXPECT_EQ(promptContent.cancel, 0);
    prompts.answer(0);
    EXPECT_EQ(text(result), "The user didn't allow that. Use ask_user to ask how to continue.");
    EXPECT_TRUE(isError(result));
    // Reading the element's facts does run a script in the page, so only the click script is
    // counted.
    EXPECT_EQ(ranCount("click"), 0);
    EXPECT_EQ(log, std::vector<std::string>{"Declined: click “Place order”"});
}

TEST_F(Confirmation, an_allowed_click_runs_and_is_logged)
{
    // The foreign flag replaces the general warning with one about the form's destination.
    facts({{"label", "Send"}, {"foreign", true}});
    scriptAnswers["click"] = "Clicked Send";
    std::optional<json::Json> result;
    executor->call("click", {{"tab_id", id(tab)}, {"text", "Send"}}, ToolCaller::Untrusted,
        [&](json::Json r) { result = std::move(r); });
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.message, "This form sends to another site.");
    prompts.answer(1);
    // The manual clock moves only when told to, so any wait after the click needs this step to
    // finish.
    time.advance(1);
    EXPECT_EQ(text(result), "Clicked Send");
    EXPECT_FALSE(isError(result));
    EXPECT_EQ(ranCount("click"), 1);
    EXPECT_EQ(log, std::vector<std::string>{"Allowed: click “Send”"});
}

TEST_F(Confirmation, who_is_asked_and_when)
{
    struct Case {
        const char* what;
        const char* tool;
        json::Json arguments;
        json::Json facts;
        ToolCaller caller;
        bool confirmOff;
        std::optional<std::string> title; // none: no dialog
    };
    // No word in this label can trigger a question, so its row sets submit to get a dialog. Of the
    // 80 characters, the title keeps the first 60.
    std::string longLabel(80, 'x');
    // Words in a label count whole and in any case: "DELETE account" asks, "Ordering info"
    // doesn't. A sensitive or submitting form asks too, as does typing with submit set. Return
    // asks when the focus is in a form, but Enter on the body doesn't. "Buy now" would ask, yet a
    // trusted caller or the switched-off setting skips the dialog.
    const Case cases[] = {
        {"plain link", "click", {{"ref", "e1"}}, {{"label", "Read more"}}, ToolCaller::Untrusted, false, std::nullopt},
        {"word in any case", "click", {{"ref", "e1"}}, {{"label", "DELETE account"}}, ToolCaller::Untrusted, false,
            "An agent wants to click “DELETE account” on shop.example"},
        {"word inside another word", "click", {{"ref", "e1"}}, {{"label", "Ordering info"}}, ToolCaller::Untrusted, false,
            std::nullopt},
        {"sensitive form", "click", {{"ref", "e1"}}, {{"label", "Next"}, {"sensitive", true}}, ToolCaller::Untrusted,
            false, "An agent wants to click “Next” on shop.example"},
        {"long label cut to 60", "click", {{"ref", "e1"}}, {{"label", longLabel}, {"submit", true}},
            ToolCaller::Untrusted, false, "An agent wants to click “" + std::string(60, 'x') + "” on shop.example"},
        {"trusted caller", "click", {{"ref", "e1"}}, {{"label", "Buy now"}}, ToolCaller::Trusted, false, std::nullopt},
        {"confirmations off", "click", {{"ref", "e1"}}, {{"label", "Buy now"}}, ToolCaller::Untrusted, true,
            std::nullopt},
        {"type without submit", "type", {{"ref", "e1"}, {"text", "a"}}, {{"label", "Search"}}, ToolCaller::Untrusted,
            false, std::nullopt},
        {"type and submit", "type", {{"ref", "e1"}, {"text", "a"}, {"submit", true}}, {{"label", "Search"}},
            ToolCaller::Untrusted, false, "An agent wants to type and submit on shop.example"},
        {"RETURN in a form", "press_key", {{"key", "RETURN"}}, {{"label", ""}, {"inForm", true}}, ToolCaller::Untrusted,
            false, "An agent wants to press RETURN on shop.example"},
        {"Enter on the body", "press_key", {{"key", "Enter"}}, {{"label", ""}}, ToolCaller::Untrusted, false,
            std::nullopt},
        {"Escape never asks", "press_key", {{"key", "Escape"}}, {{"label", ""}, {"inForm", true}},
            ToolCaller::Untrusted, false, std::nullopt},
    };
    scriptAnswers["click"] = "Clicked";
    scriptAnswers["type"] = "Typed into Search";
    scriptAnswers["pressKey"] = "Pressed";
    for (const auto& c : cases) {
        facts(c.facts);
        // The setting has the opposite sense to confirmOff, and it is written for each row so that
        // one case can't affect the next.
        settings.set("aiConfirmActions", !c.confirmOff);
        // Answered prompts stay in the asked list, so each row compares against the count before
        // its own call.
        size_t before = prompts.asked.size();
        json::Json arguments = c.arguments;
        arguments["tab_id"] = id(tab);
        std::optional<json::Json> result;
        executor->call(c.tool, arguments, c.caller, [&](json::Json r) { result = std::move(r); });
        if (c.title) {
            ASSERT_EQ(prompts.asked.size(), before + 1) << c.what;
            EXPECT_EQ(prompts.asked.back().promptContent.title, *c.title) << c.what;
            prompts.answer(1);
        } else {
            EXPECT_EQ(prompts.asked.size(), before) << c.what;
        }
        time.advance(2);
        // Every row must end in success, whether the tool ran at once or only after Allow was
        // chosen.
        EXPECT_TRUE(result && !isError(result)) << c.what << ": " << text(result);
    }
}

TEST_F(Confirmation, a_page_without_host_is_this_page)
{
    // about:blank has no host to name, so the title falls back to "this page".
    Tab& blank = addTab("about:blank", true);
    facts({{"label", "Buy"}});
    executor->call("click", {{"tab_id", id(blank)}, {"ref", "e1"}}, ToolCaller::Untrusted, [](json::Json) {});
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked.back().promptContent.title, "An agent wants to click “Buy” on this page");
    // Answering ends the call before the fixture destroys the executor.
    prompts.answer(0);
}
