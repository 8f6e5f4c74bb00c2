#pragma once

#include "platform/JsonCodec.h"

#include <functional>
#include <string>

namespace vimek {

// Who is asking for a browser tool. Outside agents are untrusted: they meet the user-tab
// gate and the confirmation of consequential actions; the in-app agent and the assistant
// don't.
enum class ToolCaller {
    Trusted,
    Untrusted,
};

// The browser-tool executor as the agent server sees it: a tool call by name with its
// argument object, answered once with a tool result record (see ToolResult.h). It never
// fails; a refusal or failure is a result with "isError" true. The answer may come later,
// on the main loop, after page scripts, loads or dialogs.
class ToolExecutor {
public:
    virtual ~ToolExecutor() = default;

    using Done = std::function<void(json::Json result)>;
    virtual void call(const std::string& name, const json::Json& arguments, ToolCaller caller, Done done) = 0;
};

} // namespace vimek
