#pragma once

#include "ai/AICall.h"
#include "ai/AIConfig.h"
#include "platform/Error.h"

#include <functional>
#include <string>

namespace vimek {

class AIClient;
class Settings;

// One model call with the fast model: the system prompt and the user's text; `done` gets
// the reply's text. The tab tools and page translation ask the provider this way.
using FastCompletion
    = std::function<AICall(const std::string& system, const std::string& user, std::function<void(Result<std::string>)> done)>;

// Calls through `client` with the configuration of the moment, answers at most `maxTokens`.
FastCompletion fastCompletion(Settings& settings, AIClient& client, int maxTokens);
// The same with the model for `use`; a `maxTokens` of 0 keeps the configuration's own limit.
FastCompletion modelCompletion(Settings& settings, AIClient& client, AIUse use, int maxTokens = 0);

} // namespace vimek
