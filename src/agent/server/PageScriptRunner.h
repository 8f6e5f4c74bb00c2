#pragma once

#include "platform/JsonCodec.h"
#include "platform/TimeSource.h"
#include "tab/Page.h"

#include <functional>
#include <optional>
#include <string>

namespace vimek {

// The agent's own script world: the page cannot see what the agent's scripts keep there
// (the element references), and they see the page's document but not its script globals.
inline constexpr const char* agentWorldName = "vimek-agent";

using ScriptAnswer = std::function<void(std::optional<json::Json>)>;

// Runs a page script expression in the agent world and hands its value to `done`, or none
// when the script failed. `done` is called exactly once, even when the page goes away
// before it answers (the engine then never does) or the page does not answer within
// `limit` seconds: a tool call must always end.
void runPageScript(Page& page, TimeSource& time, const std::string& expression, ScriptAnswer done,
    double limit = 30);

} // namespace vimek
