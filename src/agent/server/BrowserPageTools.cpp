// The tools that work inside a tab's page: reading, snapshots, actions, waits, captures
// and the agent's own scripts.

#include "agent/server/BrowserToolExecutor.h"

#include "agent/server/PageScriptRunner.h"
#include "agent/server/PageScripts.h"
#include "platform/TextCut.h"
#include "agent/server/ToolCall.h"
#include "agent/server/ToolResult.h"
#include "platform/Settings.h"

#include <glib.h>

namespace vimek {

namespace {

// An action script answers with its text when it acted, with {"refused": text} when it
// declined (an ordinary answer the agent goes on from), and with {"error": text} when it
// could not run as asked. Anything else means the script itself failed, which must never
// pass for done.
json::Json actionResult(const std::optional<json::Json>& answer, const std::string& failure)
{
    if (answer && answer->is_string())
        return toolResult(answer->get<std::string>(), false);
    if (answer && answer->is_object()) {
        for (const auto& [key, isError] : {std::pair {"refused", false}, std::pair {"error", true}}) {
            auto it = answer->find(key);
            if (it != answer->end() && it->is_string())
                return toolResult(it->get<std::string>(), isError);
        }
    }
    return toolResult(failure, true);
}

// Only an action that happened can start a navigation worth waiting for.
bool acted(const std::optional<json::Json>& answer)
{
    return answer && answer->is_string();
}

std::string base64(const std::string& bytes)
{
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string text(encoded);
    g_free(encoded);
    return text;
}

} // namespace

void BrowserToolExecutor::readPage(const Call& call)
{
    auto limit = static_cast<size_t>(call->arguments.wholeNumber("max_chars", defaultMaxChars, 0, maxMaxChars));
    runScript(call, "readPage", {{"maxChars", limit}}, [call, limit](std::optional<json::Json> value) {
        std::string text = value && value->is_string() ? value->get<std::string>() : std::string();
        Tab* tab = call->tab();
        std::string title = tab ? tab->displayTitle() : std::string();
        std::string url = tab ? tab->record().url : std::string();
        call->finish(toolResult("# " + title + "\n" + url + "\n\n" + firstCharacters(text, limit), false));
    });
}

void BrowserToolExecutor::snapshot(const Call& call)
{
    json::Json arguments = {{"q", call->arguments.text("query")}, {"format", call->arguments.text("format", "json")}};
    runScript(call, "snapshot", arguments, [call](std::optional<json::Json> value) {
        call->finish(toolResult(value && value->is_string() ? value->get<std::string>() : "[]", false));
    });
}

void BrowserToolExecutor::click(const Call& call)
{
    json::Json arguments = {{"ref", call->arguments.text("ref")}, {"sel", call->arguments.text("selector")},
        {"text", call->arguments.text("text")}};
    runScript(call, "click", arguments, [this, call](std::optional<json::Json> answer) {
        auto result = actionResult(answer,
            "The click failed in the page (an invalid selector or a page error). Call snapshot and click by ref.");
        if (!acted(answer)) {
            call->finish(std::move(result));
            return;
        }
        // A click may start a navigation: give it a moment to begin, then let it finish.
        call->after(*m_services.time, clickPause, [this, call, result] {
            waitForLoad(call, [call, result] { call->finish(result); });
        });
    });
}

void BrowserToolExecutor::type(const Call& call)
{
    bool submit = call->arguments.boolean("submit");
    json::Json arguments = {{"ref", call->arguments.text("ref")}, {"sel", call->arguments.text("selector")},
        {"text", call->arguments.text("text")}, {"submit", submit}};
    runScript(call, "type", arguments, [this, call, submit](std::optional<json::Json> answer) {
        auto result = actionResult(answer,
            "Typing failed in the page (an invalid selector or a page error). Call snapshot and type by ref.");
        if (!acted(answer) || !submit) {
            call->finish(std::move(result));
            return;
        }
        call->after(*m_services.time, submitPause, [this, call, result] {
            waitForLoad(call, [call, result] { call->finish(result); });
        });
    });
}

void BrowserToolExecutor::selectOption(const Call& call)
{
    json::Json arguments = {{"ref", call->arguments.text("ref")}, {"sel", call->arguments.text("selector")},
        {"option", call->arguments.text("option")}};
    runScript(call, "selectOption", arguments, [call](std::optional<json::Json> answer) {
        call->finish(actionResult(answer,
            "Choosing failed in the page (an invalid selector or a page error). Call snapshot and use a ref."));
    });
}

void BrowserToolExecutor::pressKey(const Call& call)
{
    runScript(call, "pressKey", {{"key", call->arguments.text("key", "Enter")}}, [call](std::optional<json::Json> answer) {
        call->finish(actionResult(answer, "The key press failed in the page. Call snapshot to see where the focus is."));
    });
}

void BrowserToolExecutor::scroll(const Call& call)
{
    json::Json arguments = {{"screens", call->arguments.realNumber("screens", 1.0, -maxScrollScreens, maxScrollScreens)},
        {"ref", call->arguments.text("ref")}};
    runScript(call, "scroll", arguments, [call](std::optional<json::Json> answer) {
        call->finish(actionResult(answer, "Scrolling failed in the page. Try read_page or snapshot."));
    });
}

void BrowserToolExecutor::waitFor(const Call& call, double deadline)
{
    if (m_services.time->now().seconds >= deadline) {
        call->finish(toolResult("Timed out.", true));
        return;
    }
    json::Json arguments = {{"text", call->arguments.text("text")}, {"sel", call->arguments.text("selector")}};
    runScript(call, "waitFor", arguments, [this, call, deadline](std::optional<json::Json> answer) {
        if (answer && answer->is_boolean() && answer->get<bool>()) {
            call->finish(toolResult("Found.", false));
            return;
        }
        if (answer && answer->is_object()) {
            call->finish(actionResult(answer, {}));
            return;
        }
        // A failed check (the page was between documents, say) counts as not yet.
        call->after(*m_services.time, waitPollInterval, [this, call, deadline] { waitFor(call, deadline); });
    });
}

void BrowserToolExecutor::screenshot(const Call& call)
{
    auto capture = [call](std::function<void()> release) {
        Page* page = call->page();
        if (!page) {
            if (release)
                release();
            call->finish(toolResult("Couldn't capture.", true));
            return;
        }
        page->snapshot(screenshotWidth, [call, release](std::shared_ptr<PageImage> image) {
            if (release)
                release();
            if (call->orphaned())
                return;
            std::string png = image ? image->pngData() : std::string();
            if (png.empty()) {
                call->finish(toolResult("Couldn't capture.", true));
                return;
            }
            json::Json item = {{"type", "image"}, {"data", base64(png)}, {"mimeType", "image/png"}};
            call->finish({{"content", json::Json::array({item})}});
        });
    };
    Page* page = call->page();
    if (page->isInWindow() || !m_services.stageOffscreen) {
        capture({});
        return;
    }
    m_services.stageOffscreen(*page, [this, call, capture](std::function<void()> release) {
        if (call->orphaned()) {
            if (release)
                release();
            return;
        }
        // The page needs a moment in its new window before it has drawn.
        call->after(*m_services.time, offscreenSettle, [capture, release] { capture(release); });
    });
}

void BrowserToolExecutor::evaluate(const Call& call)
{
    if (!m_services.settings->boolValue("agentJavaScript", false)) {
        call->finish(toolResult("The user hasn't allowed agents to run JavaScript (Settings › Developer).", true));
        return;
    }
    // The agent's script runs as an asynchronous function of its own; what it gives back is
    // then sorted in the page into a JSON value or a short description. What it throws is
    // caught there and named, so a script that failed is answered as the error it is.
    std::string body = "let value;\ntry {\n  value = await (async () => { " + call->arguments.text("script")
        + "\n})();\n} catch (error) {\n  let named;\n"
          "  try { named = error instanceof Error ? error.name + ': ' + error.message : String(error); }\n"
          "  catch (unnamed) { named = 'an error that cannot be shown'; }\n"
          "  return { thrown: named };\n}\n"
        + std::string(pageScriptSource("evaluateAnswer"));
    runAsyncPageScript([call] { return call->page(); }, *m_services.time, body, [call](ScriptResult result) {
        if (call->orphaned())
            return;
        if (result.tooLarge) {
            call->finish(tooLargeResult(call->name, result.tooLarge));
            return;
        }
        const auto& answer = result.value;
        if (answer && answer->is_object()) {
            if (auto thrown = answer->find("thrown"); thrown != answer->end() && thrown->is_string()) {
                call->finish(toolResult("The script failed: " + thrown->get<std::string>(), true));
                return;
            }
            if (auto value = answer->find("json"); value != answer->end()) {
                call->finish(toolJSON({{"result", *value}}));
                return;
            }
            if (auto text = answer->find("text"); text != answer->end() && text->is_string()) {
                call->finish(toolResult(text->get<std::string>(), false));
                return;
            }
        }
        // The page gave no answer at all: the script did not parse, the page cannot be
        // scripted, or it did not settle in time.
        call->finish(toolResult("The script did not run: check it for syntax errors, or try again once the page "
                                "has loaded.",
            true));
    });
}

} // namespace vimek
