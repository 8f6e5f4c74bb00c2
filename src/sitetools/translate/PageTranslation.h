#pragma once

#include "platform/JsonCodec.h"
#include "sitetools/translate/TranslationBackend.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// The most text nodes one page sends to be translated.
inline constexpr std::size_t maxTranslatedNodes = 1500;

// The body of the asynchronous script that collects the page's text nodes into
// `window.__vimekTr` of the world it runs in and gives back their trimmed texts.
std::string collectTextsScript(std::size_t limit = maxTranslatedNodes);
// The body of the script that writes `out[i]` into node i collected last, keeping each
// node's surrounding white space; an empty text leaves its node as it was.
std::string writeBackScript(const std::vector<std::string>& out);

// The collected texts from the script's value: an array of strings, else nothing.
std::vector<std::string> collectedTexts(const std::optional<json::Json>& value);
// The requests for the texts, numbered "0", "1", … in order.
std::vector<TranslationText> numberedTexts(const std::vector<std::string>& texts);
// A decimal index as an identifier gives it ("12", "+3"); none for anything else or a
// number that is no index of `count` texts.
std::optional<std::size_t> translationIndex(std::string_view id, std::size_t count);
// The text for each of `count` nodes: the answer with its index, or empty where none came
// back. Answers with unreadable identifiers are dropped.
std::vector<std::string> placeTranslations(std::size_t count, const std::vector<TranslationText>& answers);

} // namespace vimek
