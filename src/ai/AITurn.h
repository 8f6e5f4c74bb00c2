#pragma once

#include "platform/Error.h"
#include "platform/JsonCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// Every AI failure: its message is a finished sentence shown to the user unchanged.
using AIError = Error;

struct AIToolCall {
    std::string id;
    std::string name;
    json::Json args = json::Json::object();

    friend bool operator==(const AIToolCall&, const AIToolCall&) = default;
};

struct AIResult {
    std::string id; // the call it answers
    std::string content;
    std::optional<std::string> image; // base64 JPEG, no prefix

    friend bool operator==(const AIResult&, const AIResult&) = default;
};

// One turn of a model conversation, oldest first.
struct AITurn {
    std::string role = "user"; // "assistant" for the model's turns
    std::string text;
    std::vector<AIToolCall> calls;
    std::vector<AIResult> results;
    // The model's own content blocks (Anthropic format), replayed as they came.
    std::optional<std::vector<json::Json>> raw;

    friend bool operator==(const AITurn&, const AITurn&) = default;
};

// What a model call returns, streamed or not.
struct AIReply {
    std::string text;
    std::vector<AIToolCall> calls;
    std::optional<std::vector<json::Json>> raw; // Anthropic content blocks; absent otherwise
    std::string stop; // the provider's last stop reason; empty when none

    friend bool operator==(const AIReply&, const AIReply&) = default;
};

// The endpoint path and JSON body of one model call.
struct AIRequestBody {
    std::string path;
    json::Json body;
};

} // namespace vimek
