#pragma once

#include "ai/AIConfig.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vimek {

// The composer's texts, worked out from counts so that they cost nothing per keystroke.

// The field's hint: what the next question is about.
std::string composerPlaceholder(bool agentMode, bool hasQuote, std::size_t includedTabs);

// "≈ 3k tokens · about $0.02": the size of a request and, when the model's price is known,
// its cost; "free" for a model on this computer.
std::string tokenLabel(const AIConfig& config, long inputTokens, long outputTokens);

// The agent footer's estimate: "~30k tokens a run · free".
std::string agentRunEstimate(const AIConfig& config);

// Who gets the question: "the model on this computer", the provider's name, or "your provider".
std::string receiverName(const AIConfig& config);

// The line under the field in ask mode: what is sent, to whom, and about how many tokens.
std::string askFooter(const AIConfig& config, std::size_t includedTabs, std::size_t inputCharacters,
    std::size_t quoteCharacters);

} // namespace vimek
