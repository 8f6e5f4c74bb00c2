#pragma once

#include "agent/server/ToolArguments.h"
#include "agent/server/ToolExecutor.h"
#include "model/Browser.h"
#include "platform/TimeSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vimek {

// One browser-tool call in flight. It names its window and tab by reference that may go
// away, so every step looks them up afresh: the user or another call may close the tab
// between two steps.
struct ToolCall : std::enable_shared_from_this<ToolCall> {
    ToolCall(std::string name, const json::Json& arguments, ToolCaller caller, ToolExecutor::Done done)
        : name(std::move(name))
        , arguments(arguments)
        , caller(caller)
        , done(std::move(done))
    {
    }

    std::string name;
    ToolArguments arguments;
    ToolCaller caller;
    ToolExecutor::Done done;
    std::weak_ptr<Browser> window;
    // Expires with the executor that runs this call; nothing of the call runs after that.
    std::weak_ptr<int> executorLife;
    std::optional<Uuid> tabID;
    // The one pending pause of this call.
    Timer timer;

    bool trusted() const { return caller == ToolCaller::Trusted; }
    bool orphaned() const { return executorLife.expired(); }
    Browser* browser() const { return window.lock().get(); }
    Tab* tab() const
    {
        auto owner = window.lock();
        return owner && tabID ? owner->tab(*tabID) : nullptr;
    }
    Page* page() const
    {
        Tab* t = tab();
        return t ? t->page() : nullptr;
    }

    // Answers the caller; later answers are dropped, so every path may end the call.
    void finish(json::Json result)
    {
        if (!done)
            return;
        auto answer = std::move(done);
        done = nullptr;
        timer.cancel();
        answer(std::move(result));
    }

    // Runs `next` after `seconds`, keeping this call alive meanwhile.
    void after(TimeSource& time, double seconds, std::function<void()> next)
    {
        timer = time.after(seconds, [self = shared_from_this(), next = std::move(next)] {
            // Taking the fired timer out ends the cycle between it and this call.
            Timer fired = std::move(self->timer);
            if (!self->orphaned())
                next();
        });
    }
};

} // namespace vimek
