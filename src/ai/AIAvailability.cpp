/*
 * Decides whether AI can be used, checking the settings first and the key store last, with one
 * form that returns the answer and one that passes it to a callback.
 */
#include "ai/AIAvailability.h"

#include "ai/AIConfig.h"
#include "ai/AIKeyStore.h"
#include "platform/Settings.h"

namespace vimek {

namespace {

// Everything but the key, in the order the checks are made.
bool configured(Settings& settings, AIConfig& config)
{
    // When AI is off, `config` is left unfilled, so callers use it only after true.
    if (!settings.boolValue("aiEnabled"))
        return false;
    config = AIConfig::fromDefaults(settings, AIConfig::settingsKey, AIConfig{});
    return !config.model.empty() && !config.baseURL.empty();
}

} // namespace

bool aiAvailable(Settings& settings, AIKeyStore& keys)
{
    AIConfig config;
    if (!configured(settings, config))
        return false;
    // A provider with auth "none" never causes a key lookup.
    return config.auth == "none" || keys.hasAIKey(config.provider);
}

void checkAIAvailable(Settings& settings, AIKeyStore& keys, std::function<void(bool)> done)
{
    AIConfig config;
    if (!configured(settings, config)) {
        // Answered before this function returns, so callers must be ready for `done` to run at
        // once.
        done(false);
        return;
    }
    if (config.auth == "none") {
        done(true);
        return;
    }
    keys.checkAIKey(config.provider, std::move(done));
}

} // namespace vimek
