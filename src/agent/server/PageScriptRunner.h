#pragma once

#include "platform/JsonCodec.h"
#include "platform/TimeSource.h"
#include "tab/Page.h"
#include "tab/PageScripts.h"

#include <functional>
#include <optional>
#include <string>

namespace vimek {

using ScriptAnswer = std::function<void(std::optional<json::Json>)>;

// Runs a page script expression in the agent world and hands its value to `done`, or none
// when the script failed. `done` is called exactly once, even when the page goes away
// before it answers (the engine then never does) or the page does not answer within
// `limit` seconds: a tool call must always end.
//
// Every agent script runs in the agent's own world (agentWorldName): the page cannot see
// what our scripts keep there (the element references), and they see the page's document
// but not its script globals.
void runPageScript(Page& page, TimeSource& time, const std::string& expression, ScriptAnswer done,
    double limit = 30);

// Runs an asynchronous function body and hands over the value its promise resolves to, or
// none when it rejects, throws or takes longer than `limit`. The engine evaluates
// expressions without waiting for promises, so the promise settles into a slot of the
// agent world that is read back at short intervals.
// `currentPage` finds the page at each step; none ends the script without a value.
void runAsyncPageScript(std::function<Page*()> currentPage, TimeSource& time, const std::string& body,
    ScriptAnswer done, double limit = 30);

} // namespace vimek
