#include "agent/server/PageScriptRunner.h"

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

} // namespace

void runPageScript(Page& page, TimeSource& time, const std::string& expression, ScriptAnswer done, double limit)
{
    auto pending = std::make_shared<PendingScript>();
    pending->done = std::move(done);
    pending->limit = time.after(limit, [pending] { pending->finish(std::nullopt); });
    page.evaluateScript(expression, ScriptWorld::named(agentWorldName),
        [pending](std::optional<nlohmann::json> value) { pending->finish(std::move(value)); });
}

} // namespace vimek
