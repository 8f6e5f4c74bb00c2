/*
 * Turns an AI configuration into JSON and back, and derives from the stored record the variant a
 * given job should run with. forUse() loads the record through fromDefaults() and passes it
 * through withModel(), so only the model differs between jobs. Nothing is cached: each call reads
 * the settings again.
 */
#include "ai/AIConfig.h"

#include "platform/Settings.h"

namespace vimek {

void toJson(json::Json& j, const AIConfig& c)
{
    json::put(j, "provider", c.provider);
    json::put(j, "format", c.format);
    json::put(j, "baseURL", c.baseURL);
    json::put(j, "model", c.model);
    json::put(j, "auth", c.auth);
    json::put(j, "header", c.header);
    json::put(j, "extraHeaders", c.extraHeaders);
    json::put(j, "maxTokens", c.maxTokens);
    json::put(j, "vision", c.vision);
    json::put(j, "fastModel", c.fastModel);
    json::put(j, "agentSpeed", c.agentSpeed);
}

void fromJson(const json::Json& j, AIConfig& c)
{
    // These names must match the ones toJson() writes, or saved records stop decoding and the
    // fallback takes their place.
    json::require(j, "provider", c.provider);
    json::require(j, "format", c.format);
    json::require(j, "baseURL", c.baseURL);
    json::require(j, "model", c.model);
    json::require(j, "auth", c.auth);
    json::require(j, "header", c.header);
    json::require(j, "extraHeaders", c.extraHeaders);
    json::require(j, "maxTokens", c.maxTokens);
    json::optional(j, "vision", c.vision);
    json::optional(j, "fastModel", c.fastModel);
    json::optional(j, "agentSpeed", c.agentSpeed);
}

AIConfig AIConfig::fromDefaults(Settings& settings, const std::string& key, const AIConfig& fallback)
{
    return loadDefaultsJSON<AIConfig>(settings, key, fallback);
}

AIConfig AIConfig::forUse(Settings& settings, AIUse use)
{
    AIConfig stored = fromDefaults(settings, settingsKey, AIConfig{});
    switch (use) {
    case AIUse::Main:
        return stored;
    case AIUse::Fast:
        return stored.withModel(stored.fastModel);
    case AIUse::Agent:
        // An absent agentSpeed compares unequal to "fast", so only that exact word picks the fast
        // model. With model "a", fastModel "b" and agentSpeed "smart", the agent gets "a".
        return stored.agentSpeed == std::optional<std::string>("fast") ? stored.withModel(stored.fastModel) : stored;
    }
    return stored;
}

AIConfig AIConfig::withModel(const std::optional<std::string>& name) const
{
    AIConfig copy = *this;
    // Without a usable fast model the copy keeps the main one.
    if (name && !name->empty())
        copy.model = *name;
    return copy;
}

void saveAIConfigDefaults(Settings& settings, const std::string& key, const AIConfig& config)
{
    saveDefaultsJSON(settings, key, config);
}

} // namespace vimek
