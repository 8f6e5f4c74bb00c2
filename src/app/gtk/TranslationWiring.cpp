#include "app/gtk/TranslationWiring.h"

#include "ai/AIAvailability.h"
#include "ai/AIClient.h"
#include "ai/AIConfig.h"

namespace vimek::gtk {

namespace {

AITranslationServices translationServices(Settings& settings, AIClient& client, AIKeyStore& keys)
{
    AITranslationServices services;
    services.available = [&settings, &keys] { return aiAvailable(settings, keys); };
    services.complete = [&settings, &client](const std::string& system, const std::string& user,
                            std::function<void(Result<std::string>)> done) {
        AIConfig config = AIConfig::forUse(settings, AIUse::Fast);
        // A chunk's translation is about as long as its text, which is a few thousand
        // characters at most.
        config.maxTokens = 4096;
        AITurn turn;
        turn.text = user;
        return client.complete(config, system, {turn}, {}, [done = std::move(done)](Result<AIReply> reply) {
            if (!reply)
                return done(std::unexpected(reply.error()));
            done(reply->text);
        });
    };
    return services;
}

} // namespace

TranslationWiring::TranslationWiring(Settings& settings, AIClient& client, AIKeyStore& keys, TimeSource& time)
    : m_backend(translationServices(settings, client, keys))
    , m_translator(m_backend, time)
{
}

} // namespace vimek::gtk
