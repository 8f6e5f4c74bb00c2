#pragma once

#include "platform/Error.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek {

// One text to translate, or its translation, under the caller's identifier.
struct TranslationText {
    std::string id;
    std::string text;
};

// A translation in flight. Dropping it stops the work, and its answer never arrives.
class TranslationJob {
public:
    virtual ~TranslationJob() = default;
};

// Whatever turns page texts into another language. The desktop has no translation service
// of its own, so the program's backend is the user's AI provider; tests use their own.
class TranslationBackend {
public:
    using Done = std::function<void(Result<std::vector<TranslationText>>)>;

    virtual ~TranslationBackend() = default;
    // Whether it can translate now; when not, `unavailableMessage` says what to do.
    virtual bool available() const = 0;
    virtual std::string unavailableMessage() const = 0;
    // What the user is told when a translation starts.
    virtual std::string startMessage() const = 0;
    // Translates `texts` into `target` (a language's name or identifier; empty: the
    // desktop's language). `done` gets the translations by identifier, in any order and
    // possibly fewer than asked, or an error; it runs once, on the main loop, unless the
    // job was dropped first.
    virtual std::unique_ptr<TranslationJob> translate(
        std::vector<TranslationText> texts, const std::string& target, Done done) = 0;
};

} // namespace vimek
