#pragma once

#include "platform/JsonCodec.h"

#include <optional>
#include <string>

namespace vimek {

class Settings;

// Which job a configuration is wanted for.
enum class AIUse {
    Main, // the assistant
    Fast, // quick one-shot jobs (tab tools, writing help)
    Agent, // the in-app agent
};

// The user's choice of AI provider, stored as JSON under the setting "aiConfig".
struct AIConfig {
    std::string provider = "anthropic"; // also the key's account in the secret store
    std::string format = "anthropic"; // "anthropic", else the OpenAI-compatible format
    std::string baseURL = "https://api.anthropic.com/v1";
    std::string model = "claude-sonnet-5-5";
    std::string auth = "x-api-key"; // "bearer", "x-api-key", "header" or "none"
    std::string header; // the key's header name when auth is "header"
    std::string extraHeaders; // one "Name: value" per line
    int maxTokens = 2048;
    std::optional<bool> vision;
    std::optional<std::string> fastModel;
    std::optional<std::string> agentSpeed; // "fast" or "smart"

    static constexpr const char* settingsKey = "aiConfig";

    bool isAnthropicFormat() const { return format == "anthropic"; }

    // The record stored under `key`, or `fallback` when there is none or it does not
    // decode as a whole.
    static AIConfig fromDefaults(Settings& settings, const std::string& key, const AIConfig& fallback);
    // The stored record adjusted for a use.
    static AIConfig forUse(Settings& settings, AIUse use);

    // A copy using `name` as the model when it is present and not empty.
    AIConfig withModel(const std::optional<std::string>& name) const;

    friend bool operator==(const AIConfig&, const AIConfig&) = default;
};

void toJson(json::Json& j, const AIConfig& config);
void fromJson(const json::Json& j, AIConfig& config);

// Stores the record under `key` (the setup form's save).
void saveAIConfigDefaults(Settings& settings, const std::string& key, const AIConfig& config);

} // namespace vimek
