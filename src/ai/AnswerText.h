#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

// The text pieces of an assistant answer: what the model is told, how a page is handed to
// it, and how the suggested next questions are split off its reply.

// The text without white space and line breaks at either end (Unicode spaces included).
std::string trimmedText(std::string_view text);

// The system prompt of the assistant; `memoryNote` is added when not empty.
std::string assistantSystemPrompt(bool hasSources, const std::string& memoryNote);

// One page as the model reads it: <page n="N" title="T" url="U">, the text, </page>.
std::string pageBlock(std::size_t number, const std::string& title, const std::string& url, const std::string& text);

// The passage the user selected, wrapped for the model; empty without a quote.
std::string selectionBlock(const std::string& quote);

// The reply without its last "Follow-ups:" line, and the questions that line suggests.
std::pair<std::string, std::vector<std::string>> splitFollowups(std::string_view reply);

} // namespace vimek
