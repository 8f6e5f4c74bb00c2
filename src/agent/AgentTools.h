#pragma once

#include "platform/JsonCodec.h"

#include <string>
#include <vector>

namespace vimek {

// The fixed instructions of every model turn of a run.
const std::string& agentSystemPrompt();

// One tool definition: {"name", "description", "schema"}. Every tool but plan and finish
// gets a "why" the user reads, required last.
json::Json agentTool(const std::string& name, const std::string& description, json::Json properties,
    std::vector<std::string> required);

// The agent's tools in request order: 16, or 18 with screenshot and click_at when the model
// can see images.
std::vector<json::Json> agentTools(bool screenshots);

} // namespace vimek
