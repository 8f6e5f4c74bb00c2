/*
 * Takes a tool name with its JSON arguments, finds the window and tab it concerns, and hands it to
 * the method that carries it out. Both entry points build a shared ToolCall, and run() answers
 * tools that need no tab directly or sends the rest through the tab, ownership and confirmation
 * checks to dispatch(). Scripts, timers and dialogs answer later, so their callbacks hold the
 * ToolCall by shared pointer and look its page or tab up again instead of keeping a raw pointer.
 * Those that may outlive the executor test orphaned() before they touch it.
 */
#include "agent/server/BrowserToolExecutor.h"

#include "agent/server/ConsequentialWords.h"
#include "agent/server/PageScriptRunner.h"
#include "agent/server/PageScripts.h"
#include "agent/server/ToolCall.h"
#include "agent/server/ToolResult.h"
#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "tab/PageScripts.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vimek {

namespace {

// Tools an outside agent may use on the user's own tabs: they only look.
constexpr std::array lookingTools = {"read_page", "screenshot", "snapshot", "focus_tab"};
// The tools that act on one tab, as dispatch() runs them.
constexpr std::array tabTools = {"navigate", "read_page", "snapshot", "click", "type", "select_option", "press_key",
    "scroll", "wait_for", "screenshot", "back", "forward", "reload", "focus_tab", "close_tab", "evaluate"};

// Compares the text exactly, letter case included, so "Click" is not "click". N is deduced, which
// lets both tool lists share this.
template <size_t N>
bool contains(const std::array<const char*, N>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::string lowercase(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, so each byte, which may belong
    // to a multi-byte character, goes in as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isTrue(const json::Json& facts, const char* key)
{
    // A missing key, a number or the string "true" all count as false; only a JSON true passes.
    auto it = facts.find(key);
    return it != facts.end() && it->is_boolean() && it->get<bool>();
}

// The first `count` UTF-16 code units' worth of characters, never splitting a UTF-8
// sequence; labels come from the page in that measure.
std::string firstCodePoints(const std::string& text, size_t count)
{
    size_t i = 0;
    size_t taken = 0;
    while (i < text.size() && taken < count) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0xC3 >> 5 is 6, so "é" takes two bytes.
        // With count 2, "aéb" moves i from 0 to 1 to 3 and yields "aé". A stray continuation byte
        // counts as one character of one byte, and the min() below keeps a sequence cut off at the
        // end from running past the text.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i = std::min(text.size(), i + length);
        ++taken;
    }
    return text.substr(0, i);
}

} // namespace

BrowserToolExecutor::BrowserToolExecutor(BrowserToolServices services)
    : m_services(std::move(services))
{
}

BrowserToolExecutor::~BrowserToolExecutor()
{
    // A call still waiting on a question ends now rather than never.
    if (m_questionResume) {
        // The member is emptied before the call, so code reached from resume finds no question
        // pending. This runs in the destructor's body, while m_life and the other members still
        // exist. The waiting call gets an empty answer.
        auto resume = std::move(m_questionResume);
        m_questionResume = nullptr;
        resume({});
    }
}

Browser* BrowserToolExecutor::agentBrowser()
{
    for (const auto& window : Browser::all())
        if (window && !window->isPrivate())
            return window.get();
    return nullptr;
}

void BrowserToolExecutor::call(const std::string& name, const json::Json& arguments, ToolCaller caller, Done done)
{
    // The call is shared because each later callback captures it; it lives as long as some step
    // still has to come back to it.
    auto call = std::make_shared<ToolCall>(name, arguments, caller, std::move(done));
    call->executorLife = m_life;
    Browser* window = agentBrowser();
    if (!window) {
        call->finish(toolResult("Vimek has no open window.", true));
        return;
    }
    run(call, *window);
}

void BrowserToolExecutor::callIn(Browser& window, const std::string& name, const json::Json& arguments, Done done)
{
    // The caller names the window, so agentBrowser() is not asked. Trusted makes run() pass over
    // the user-tab check and afterGates() over the confirmation.
    auto call = std::make_shared<ToolCall>(name, arguments, ToolCaller::Trusted, std::move(done));
    call->executorLife = m_life;
    run(call, window);
}

void BrowserToolExecutor::run(const Call& call, Browser& window)
{
    const auto& name = call->name;
    // Kept as a weak reference, since the window can close while the call waits on a script, a
    // timer or a dialog.
    call->window = window.weak_from_this();

    // These five tools take no tab_id, so they branch off before the tab lookup and pass neither
    // the user-tab check nor the confirmation.
    if (name == "list_tabs")
        return listTabs(call);
    if (name == "list_bookmarks")
        return listBookmarks(call);
    if (name == "search_history")
        return searchHistory(call);
    if (name == "open_tab")
        return openTab(call);
    if (name == "ask_user")
        return askUser(call);

    // A name no tool has is said to be one before its tab_id is looked at.
    if (!contains(tabTools, name)) {
        call->finish(toolResult("Unknown tool " + name + ".", true));
        return;
    }
    call->tabID = call->arguments.tabID();
    Tab* tab = call->tab();
    if (!tab) {
        call->finish(toolResult("No tab with that tab_id. Call list_tabs.", true));
        return;
    }
    // Refuses only when all four conditions hold: an outside caller, a tool that does more than
    // look, a tab no agent owns, and the setting off. So an untrusted "click" on the user's tab is
    // refused by default, while "snapshot" goes on. The check comes before load(), so a refused
    // call doesn't wake a sleeping tab.
    if (!call->trusted() && !contains(lookingTools, name) && !tab->agentOwned()
        && !m_services.settings->boolValue("agentUserTabs", false)) {
        call->finish(toolResult("That's the user's own tab. Open your own with open_tab, or the user can allow "
                                "agents to drive their tabs in Settings › Developer.",
            true));
        return;
    }
    // Waking a sleeping tab starts its load; the tools that need the page finished wait
    // for it themselves.
    tab->load();
    if (!tab->page()) {
        call->finish(toolResult("That tab couldn't load.", true));
        return;
    }
    afterGates(call);
}

void BrowserToolExecutor::afterGates(const Call& call)
{
    // The setting counts as on when it was never stored, so outside calls go through confirm()
    // unless the user turned it off.
    if (call->trusted() || !m_services.settings->boolValue("aiConfirmActions", true)) {
        dispatch(call);
        return;
    }
    confirm(call, [this, call] { dispatch(call); });
}

void BrowserToolExecutor::confirm(const Call& call, std::function<void()> proceed)
{
    const std::string& name = call->name;
    std::string key = call->arguments.text("key");
    // Typing is a candidate only with submit set, and a key press only for Enter or Return in any
    // letter case. Everything else proceeds at once, without running a script.
    bool candidate = name == "click" || (name == "type" && call->arguments.boolean("submit"))
        || (name == "press_key" && (lowercase(key) == "enter" || lowercase(key) == "return"));
    if (!candidate) {
        proceed();
        return;
    }
    json::Json factArguments = {{"ref", call->arguments.text("ref")}, {"sel", call->arguments.text("selector")},
        {"text", name == "click" ? call->arguments.text("text") : std::string()}, {"px", 0}, {"py", 0}, {"mark", ""}};
    runScript(call, "elementFacts", factArguments, [this, call, proceed](std::optional<json::Json> value) {
        // When the script gives no object, an Enter press is treated as one in an editable field,
        // so the user is still asked.
        json::Json facts = value && value->is_object() ? *value
                                                       : json::Json {{"editable", call->name != "click"}};
        std::string label;
        if (auto it = facts.find("label"); it != facts.end() && it->is_string())
            label = it->get<std::string>();
        bool ask = false;
        // A click asks when a flag is set or its label holds a listed word: "Place order" asks
        // through "place", while "Next page" with no flag set proceeds. Typing reaches this point
        // only with submit, so it asks every time. Enter asks only in an editable field or a form.
        if (call->name == "click")
            ask = isTrue(facts, "submit") || isTrue(facts, "sensitive") || isTrue(facts, "foreign")
                || hasConsequentialWord(label);
        else if (call->name == "type")
            ask = true;
        else
            ask = isTrue(facts, "editable") || isTrue(facts, "inForm");
        if (!ask) {
            proceed();
            return;
        }
        std::string action;
        if (call->name == "click")
            action = "click “" + firstCodePoints(label, 60) + "”";
        else if (call->name == "type")
            action = "type and submit";
        else
            action = "press " + call->arguments.text("key", "Enter");
        Tab* tab = call->tab();
        // The tab may have closed while the facts were fetched; the title then falls back to "this
        // page".
        std::string host = tab ? displayHost(tab->record().url) : std::string();
        if (host.empty())
            host = "this page";

        PromptContent promptContent;
        promptContent.icon = "sparkle";
        promptContent.title = "An agent wants to " + action + " on " + host;
        promptContent.message = isTrue(facts, "foreign") ? "This form sends to another site."
                                                : "This may submit, send or buy something, and can't always be undone.";
        // The order matters: the callback takes index 1 as consent and every other result as a
        // refusal, including the cancel index 0 set below.
        promptContent.buttons = {"Don't Allow", "Allow"};
        promptContent.cancel = 0;
        promptContent.toggleOn = false;
        std::optional<WindowHandle> window;
        if (Browser* browser = call->browser(); browser && m_services.windowOf)
            window = m_services.windowOf(*browser);
        m_services.prompts->present(std::move(promptContent), window, [this, call, action, proceed](PromptResult result) {
            // This comes first because the lines below use m_services, which is gone once the
            // executor is.
            if (call->orphaned())
                return;
            bool allowed = result.button == 1;
            if (m_services.logLine)
                m_services.logLine((allowed ? "Allowed: " : "Declined: ") + action);
            if (!allowed) {
                call->finish(toolResult("The user didn't allow that. Use ask_user to ask how to continue.", true));
                return;
            }
            // The page may have gone while the dialog was up.
            if (!call->page()) {
                call->finish(toolResult("That tab couldn't load.", true));
                return;
            }
            proceed();
        });
    });
}

void BrowserToolExecutor::dispatch(const Call& call)
{
    const std::string& name = call->name;
    if (name == "navigate")
        return navigate(call);
    if (name == "read_page")
        return readPage(call);
    if (name == "snapshot")
        return snapshot(call);
    if (name == "click")
        return click(call);
    if (name == "type")
        return type(call);
    if (name == "select_option")
        return selectOption(call);
    if (name == "press_key")
        return pressKey(call);
    if (name == "scroll")
        return scroll(call);
    if (name == "wait_for") {
        // The timeout becomes a fixed moment, so repeated polling can't stretch it. The default of
        // 8000 ms gives now plus 8 seconds, and the range stops at 120 seconds.
        double ms = call->arguments.realNumber("timeout_ms", defaultWaitMilliseconds, 0, maxWaitMilliseconds);
        return waitFor(call, m_services.time->now().seconds + ms / 1000.0);
    }
    if (name == "screenshot")
        return screenshot(call);
    if (name == "back" || name == "forward" || name == "reload")
        return history(call, name);
    if (name == "focus_tab")
        return focusTab(call);
    if (name == "close_tab")
        return closeTab(call);
    if (name == "evaluate")
        return evaluate(call);
    // Reached only by a name that tabTools lists but no branch above handles, so a new tab tool
    // needs an entry in both places.
    call->finish(toolResult("Unknown tool " + name + ".", true));
}

void BrowserToolExecutor::waitForLoad(const Call& call, std::function<void()> then, int polls)
{
    Page* page = call->page();
    // Goes on when the page is loaded, gone, or still loading after 120 polls of 0.15 s, about 18
    // seconds. `then` therefore can't assume a finished page, or any page, and it may run before
    // this method returns.
    if (!page || !page->isLoading() || polls >= loadPollLimit) {
        then();
        return;
    }
    call->after(*m_services.time, loadPollInterval,
        [this, call, then = std::move(then), polls]() mutable { waitForLoad(call, std::move(then), polls + 1); });
}

void BrowserToolExecutor::runScript(const Call& call, const std::string& name, const json::Json& arguments,
    std::function<void(std::optional<json::Json>)> then)
{
    Page* page = call->page();
    // `then` gets no value when there is no page, so callers must handle nullopt as well as a
    // script's result.
    if (!page) {
        then(std::nullopt);
        return;
    }
    ElementHelpers helpers = name == "readPage" ? ElementHelpers::Without : ElementHelpers::With;
    // Reading a page starts from the same Markdown of its visible text that the browser
    // copies for the user, then cuts it.
    std::string body = name == "readPage"
        ? "const text = " + pagescripts::pageMarkdown() + ";\n" + std::string(pageScriptSource(name))
        : std::string(pageScriptSource(name));
    std::string expression = pageScriptExpression(body, arguments, helpers);
    auto run = [this, call, expression, then = std::move(then)](std::function<void()> release) {
        // Staging and the viewport wait take time, so the page is looked up afresh instead of
        // using the pointer from above.
        Page* current = call->page();
        if (!current) {
            if (release)
                release();
            then(std::nullopt);
            return;
        }
        runPageScript(*current, *m_services.time, expression, [call, release, then](ScriptResult result) {
            // The page leaves its temporary window before anything else happens, so an orphaned
            // call or an oversized result doesn't keep it staged, and the next step finds it
            // unstaged.
            if (release)
                release();
            if (call->orphaned())
                return;
            // Never pass a value lost for its size off as a script that gave nothing.
            if (result.tooLarge) {
                // The call is answered here and `then` is not run, which ends the tool at this
                // step.
                call->finish(tooLargeResult(call->name, result.tooLarge));
                return;
            }
            then(std::move(result.value));
        });
    };
    // A page in a window already has a real size, so it needs no staging and there is nothing to
    // release.
    if (page->isInWindow() || !m_services.stageOffscreen) {
        run({});
        return;
    }
    // A page in no window has an empty viewport: its layout, what counts as visible and
    // what lies below the fold would all be wrong. It is staged at a window's size first.
    m_services.stageOffscreen(*page, [this, call, run](std::function<void()> release) {
        // The page is already staged here, so it has to be released even though nobody awaits the
        // result.
        if (call->orphaned()) {
            release();
            return;
        }
        waitForViewport(call, 0, [run, release] { run(release); });
    });
}

void BrowserToolExecutor::waitForViewport(const Call& call, int polls, std::function<void()> then)
{
    Page* page = call->page();
    // Gives up after 60 polls, at least 1.8 seconds with 0.03 s between them. `then` runs even
    // when the page is gone, because the step after it looks the page up again.
    if (!page || polls >= viewportPollLimit) {
        then();
        return;
    }
    runPageScript(*page, *m_services.time, "innerWidth > 0 && innerHeight > 0",
        [this, call, polls, then](ScriptResult result) {
            // The executor may be gone by now; an orphaned call never comes back into it.
            if (call->orphaned())
                return;
            const auto& sized = result.value;
            // A failed script or a value that isn't a boolean counts as not sized yet and leads to
            // another poll.
            if (sized && sized->is_boolean() && sized->get<bool>()) {
                then();
                return;
            }
            call->after(*m_services.time, viewportPollInterval,
                [this, call, polls, then] { waitForViewport(call, polls + 1, then); });
        });
}

} // namespace vimek
