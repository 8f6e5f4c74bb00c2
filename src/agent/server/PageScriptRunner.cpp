/*
 * Runs JavaScript in a page and turns a value, a failure, an oversized value or silence into one
 * ScriptResult. runPageScript has the page measure its value and races the answer against a timer.
 * runAsyncPageScript builds on it: one call starts the promise, further calls poll a slot on the
 * page's window until it settles or the deadline passes. The pending callbacks own the shared
 * state, and an empty `done` marks a run as answered.
 */
#include "agent/server/PageScriptRunner.h"

#include "agent/server/ToolResult.h"
#include "platform/Uuid.h"

#include <algorithm>
#include <memory>

namespace vimek {

namespace {

// Whichever comes first, the page's answer or the time limit, answers the caller; the
// other finds nothing left to do.
struct PendingScript {
    ScriptAnswer done;
    Timer limit;

    void finish(ScriptResult result)
    {
        if (!done)
            return;
        // `done` is emptied before the call, so a finish that arrives while the callback runs
        // returns at the top. The explicit null is needed because a moved-from std::function has
        // an unspecified state.
        auto callback = std::move(done);
        done = nullptr;
        // Moving the timer out ends the cycle between it and this state.
        Timer ended = std::move(limit);
        callback(std::move(result));
    }
};

// The page measures the value itself and answers {"value": ...} or {"tooLarge": length}:
// only the page can tell a value too large from one that failed, and the engine's own
// limit on what it brings back is far above this one.
std::string measured(const std::string& expression)
{
    // The line breaks keep a trailing // comment in the expression from swallowing the closing
    // parenthesis. The test is strict: a text of exactly 4194304 units still comes back whole.
    return "(() => { const value = (\n" + expression
        + "\n); const text = JSON.stringify(value); return text !== undefined && text.length > "
        + std::to_string(maxScriptResultLength) + " ? {tooLarge: text.length} : {value}; })()";
}

ScriptResult unwrapped(std::optional<json::Json> answer)
{
    ScriptResult result;
    if (!answer || !answer->is_object())
        return result;
    if (auto size = answer->find("tooLarge"); size != answer->end() && size->is_number_integer()) {
        // Zero means not too large, so a reported length below 1 becomes 1 to keep the mark.
        result.tooLarge = static_cast<std::size_t>(std::max<std::int64_t>(size->get<std::int64_t>(), 1));
        return result;
    }
    if (auto value = answer->find("value"); value != answer->end())
        result.value = std::move(*value);
    return result;
}

constexpr double settlePollInterval = 0.05;

struct AsyncScript : std::enable_shared_from_this<AsyncScript> {
    std::function<Page*()> currentPage;
    TimeSource* time = nullptr;
    std::string slot;
    Date deadline;
    ScriptAnswer done;
    Timer poll;

    void finish(ScriptResult result)
    {
        if (!done)
            return;
        auto callback = std::move(done);
        done = nullptr;
        Timer ended = std::move(poll);
        callback(std::move(result));
    }

    void check()
    {
        if (time->now().seconds >= deadline.seconds) {
            finish({});
            return;
        }
        // A settled slot comes back as an object and is deleted in the same step. Otherwise the
        // text 'pending' leads to another poll; a missing slot reads as pending too, and then the
        // deadline ends the run.
        std::string read = "(() => { const slots = window.__vimekEval || {}; const r = slots[" + slot
            + "]; if (!r || !r.settled) return 'pending'; delete slots[" + slot + "]; return r; })()";
        // The page is looked up afresh: the tab may have closed since the last look.
        Page* page = currentPage();
        if (!page) {
            finish({});
            return;
        }
        runPageScript(*page, *time, read, [self = shared_from_this()](ScriptResult read) {
            // Tested first, because a result too large also has no value and would be taken below
            // for a lost document.
            if (read.tooLarge) {
                self->finish(std::move(read));
                return;
            }
            const auto& answer = read.value;
            if (answer && answer->is_object()) {
                auto value = answer->find("value");
                // A body that resolved to undefined left no value member and ends without a value,
                // while null arrives as a JSON null.
                if (answer->value("failed", false) || value == answer->end())
                    self->finish({});
                else
                    self->finish({*value});
                return;
            }
            if (!answer) {
                // The document went away (or the page with it): the promise is lost.
                self->finish({});
                return;
            }
            self->poll = self->time->after(settlePollInterval, [self] {
                Timer fired = std::move(self->poll);
                self->check();
            });
        });
    }
};

} // namespace

json::Json tooLargeResult(std::string_view tool, std::size_t length)
{
    std::string hint = tool == "read_page" ? "Call read_page with a smaller max_chars."
        : tool == "snapshot"               ? "Call snapshot with a query to list fewer elements."
        : tool == "evaluate"               ? "Return less from the script, for example a slice or a count."
                                           : "Ask for less.";
    return toolResult("The page's answer is too large to send: " + std::to_string(length)
            + " characters of JSON, more than the " + std::to_string(maxScriptResultLength) + " a tool can answer. "
            + hint,
        true);
}

void runAsyncPageScript(std::function<Page*()> currentPage, TimeSource& time, const std::string& body,
    ScriptAnswer done, double limit)
{
    Page* page = currentPage();
    if (!page) {
        done({});
        return;
    }
    auto script = std::make_shared<AsyncScript>();
    script->currentPage = std::move(currentPage);
    script->time = &time;
    // dump adds the quotes, so the slot can be spliced into the scripts as a string literal; a
    // fresh id keeps overlapping runs in one page apart.
    script->slot = json::Json(Uuid::random().string()).dump();
    // Counted from before the start script: at time 100 with a limit of 30, a check at 130 or
    // later gives up.
    script->deadline = Date{time.now().seconds + limit};
    script->done = std::move(done);
    // The async wrapper turns a throw in the body into a rejection, so both outcomes settle the
    // slot.
    std::string start = "(() => { const slots = window.__vimekEval || (window.__vimekEval = {}); const slot = "
        + script->slot + "; slots[slot] = {settled: false}; (async () => {\n" + body
        + "\n})().then((value) => { slots[slot] = {settled: true, value: value === undefined ? null : value}; "
          "if (value === undefined) delete slots[slot].value; }, () => { slots[slot] = {settled: true, failed: true}; }); "
          "return 'started'; })()";
    runPageScript(*page, time, start, [script](ScriptResult started) {
        if (!started.value) {
            script->finish({});
            return;
        }
        script->check();
    }, limit);
}

void runPageScript(Page& page, TimeSource& time, const std::string& expression, ScriptAnswer done, double limit)
{
    auto pending = std::make_shared<PendingScript>();
    pending->done = std::move(done);
    // Set before the page is asked: if the answer came within evaluateScript, a timer stored
    // afterwards would keep this state alive until it fired.
    pending->limit = time.after(limit, [pending] { pending->finish({}); });
    page.evaluateScript(measured(expression), ScriptWorld::named(agentWorldName),
        [pending](std::optional<nlohmann::json> answer) { pending->finish(unwrapped(std::move(answer))); });
}

} // namespace vimek
