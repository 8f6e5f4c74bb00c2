#pragma once

#include "ai/FastCompletion.h"
#include "sitetools/translate/TranslationBackend.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vimek {

// What the AI backend needs of the AI core.
struct AITranslationServices {
    // Whether a provider is set up.
    std::function<bool()> available;
    FastCompletion complete;
};

// Translation by the user's AI provider: the texts go in chunks, each a JSON array of
// {id, text} answered the same way, a few chunks at a time.
class AITranslationBackend final : public TranslationBackend {
public:
    static constexpr std::size_t chunkTexts = 60;
    static constexpr std::size_t chunkCharacters = 3000;
    static constexpr std::size_t parallelChunks = 2;
    static constexpr const char* startText = "Translating with your AI provider\u2026";
    static constexpr const char* unavailableText = "Translating pages needs AI set up in Settings \u203A AI.";

    explicit AITranslationBackend(AITranslationServices services);

    bool available() const override;
    std::string unavailableMessage() const override { return unavailableText; }
    std::string startMessage() const override { return startText; }
    std::unique_ptr<TranslationJob> translate(std::vector<TranslationText> texts, const std::string& target, Done done) override;

private:
    AITranslationServices m_services;
};

// The system prompt for translating into `language` (a name or an identifier).
std::string translationSystemPrompt(const std::string& language);
// The chunks of `texts`, in order: at most `maxTexts` texts and, unless one text alone is
// longer, `maxCharacters` characters of text each.
std::vector<std::vector<TranslationText>> translationChunks(
    const std::vector<TranslationText>& texts, std::size_t maxTexts, std::size_t maxCharacters);
// The JSON array of {id, text} a chunk is sent as.
std::string translationRequest(const std::vector<TranslationText>& chunk);
// The translations a model's reply holds, only those of `chunk`'s identifiers; an error when
// the reply has no JSON array.
Result<std::vector<TranslationText>> parseTranslationReply(std::string_view reply, const std::vector<TranslationText>& chunk);

} // namespace vimek
