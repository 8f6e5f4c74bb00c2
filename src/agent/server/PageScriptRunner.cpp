#include "agent/server/PageScriptRunner.h"

#include "platform/Uuid.h"

#include <memory>

namespace vimek {

namespace {

// Whichever comes first, the page's answer or the time limit, answers the caller; the
// other finds nothing left to do.
struct PendingScript {
    ScriptAnswer done;
    Timer limit;

    void finish(std::optional<json::Json> value)
    {
        if (!done)
            return;
        auto callback = std::move(done);
        done = nullptr;
        // Moving the timer out ends the cycle between it and this state.
        Timer ended = std::move(limit);
        callback(std::move(value));
    }
};

constexpr double settlePollInterval = 0.05;

struct AsyncScript : std::enable_shared_from_this<AsyncScript> {
    std::function<Page*()> currentPage;
    TimeSource* time = nullptr;
    std::string slot;
    Date deadline;
    ScriptAnswer done;
    Timer poll;

    void finish(std::optional<json::Json> value)
    {
        if (!done)
            return;
        auto callback = std::move(done);
        done = nullptr;
        Timer ended = std::move(poll);
        callback(std::move(value));
    }

    void check()
    {
        if (time->now().seconds >= deadline.seconds) {
            finish(std::nullopt);
            return;
        }
        std::string read = "(() => { const slots = window.__vimekEval || {}; const r = slots[" + slot
            + "]; if (!r || !r.settled) return 'pending'; delete slots[" + slot + "]; return r; })()";
        // The page is looked up afresh: the tab may have closed since the last look.
        Page* page = currentPage();
        if (!page) {
            finish(std::nullopt);
            return;
        }
        runPageScript(*page, *time, read, [self = shared_from_this()](std::optional<json::Json> answer) {
            if (answer && answer->is_object()) {
                auto value = answer->find("value");
                if (answer->value("failed", false) || value == answer->end())
                    self->finish(std::nullopt);
                else
                    self->finish(*value);
                return;
            }
            if (!answer) {
                // The document went away (or the page with it): the promise is lost.
                self->finish(std::nullopt);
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

void runAsyncPageScript(std::function<Page*()> currentPage, TimeSource& time, const std::string& body,
    ScriptAnswer done, double limit)
{
    Page* page = currentPage();
    if (!page) {
        done(std::nullopt);
        return;
    }
    auto script = std::make_shared<AsyncScript>();
    script->currentPage = std::move(currentPage);
    script->time = &time;
    script->slot = json::Json(Uuid::random().string()).dump();
    script->deadline = Date{time.now().seconds + limit};
    script->done = std::move(done);
    std::string start = "(() => { const slots = window.__vimekEval || (window.__vimekEval = {}); const slot = "
        + script->slot + "; slots[slot] = {settled: false}; (async () => {\n" + body
        + "\n})().then((value) => { slots[slot] = {settled: true, value: value === undefined ? null : value}; "
          "if (value === undefined) delete slots[slot].value; }, () => { slots[slot] = {settled: true, failed: true}; }); "
          "return 'started'; })()";
    runPageScript(*page, time, start, [script](std::optional<json::Json> answer) {
        if (!answer) {
            script->finish(std::nullopt);
            return;
        }
        script->check();
    }, limit);
}

void runPageScript(Page& page, TimeSource& time, const std::string& expression, ScriptAnswer done, double limit)
{
    auto pending = std::make_shared<PendingScript>();
    pending->done = std::move(done);
    pending->limit = time.after(limit, [pending] { pending->finish(std::nullopt); });
    page.evaluateScript(expression, ScriptWorld::named(agentWorldName),
        [pending](std::optional<nlohmann::json> value) { pending->finish(std::move(value)); });
}

} // namespace vimek
