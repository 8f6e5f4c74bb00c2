#pragma once

#include "platform/JsonCodec.h"
#include "platform/TimeSource.h"
#include "tab/Page.h"
#include "tab/PageScripts.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// What a page script gave back: its value, none when it failed or gave nothing, or word
// that its value was too large to bring back whole.
struct ScriptResult {
    std::optional<json::Json> value;
    // The length of the value as JSON text, in UTF-16 code units, when over the limit.
    std::size_t tooLarge = 0;
};

using ScriptAnswer = std::function<void(ScriptResult)>;

// The largest value a page script may hand back, as the length of its JSON text in UTF-16
// code units. The page measures its own value against it, so a value too large is reported
// as such instead of being lost on the way.
constexpr std::size_t maxScriptResultLength = 4 * 1024 * 1024;

// The error a tool answers when its script's value was too large: how large, and what to
// ask for instead.
json::Json tooLargeResult(std::string_view tool, std::size_t length);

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
