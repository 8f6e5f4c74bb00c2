/*
 * Wraps the AI client as a plain function from system prompt and user text to reply text, passing
 * an error on unchanged.
 */
#include "ai/FastCompletion.h"

#include "ai/AIClient.h"
#include "ai/AIConfig.h"

namespace vimek {

FastCompletion fastCompletion(Settings& settings, AIClient& client, int maxTokens)
{
    return modelCompletion(settings, client, AIUse::Fast, maxTokens);
}

FastCompletion modelCompletion(Settings& settings, AIClient& client, AIUse use, int maxTokens)
{
    // Settings and client are held by reference and must outlive the returned function. The
    // configuration is built anew on each call.
    return [&settings, &client, use, maxTokens](const std::string& system, const std::string& user,
               std::function<void(Result<std::string>)> done) {
        AIConfig config = AIConfig::forUse(settings, use);
        if (maxTokens > 0)
            config.maxTokens = maxTokens;
        AITurn turn;
        turn.text = user;
        return client.complete(config, system, {turn}, {}, [done = std::move(done)](Result<AIReply> reply) {
            if (!reply)
                return done(std::unexpected(reply.error()));
            done(reply->text);
        });
    };
}

} // namespace vimek
