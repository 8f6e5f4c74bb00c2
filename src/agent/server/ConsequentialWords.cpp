/*
 * Searches a label for words from a fixed English list and gives back the leftmost match.
 */
#include "agent/server/ConsequentialWords.h"

#include <algorithm>
#include <regex>
#include <string>

namespace vimek {

std::optional<std::string> consequentialWord(std::string_view label)
{
    // The word boundaries make "Pay now" match but not "Payment". Being static, the expression is
    // compiled only on the first call.
    static const std::regex words(
        "\\b(buy|pay|purchase|order|checkout|check out|subscribe|donate|delete|remove|send|post|publish|tweet|"
        "reply|transfer|withdraw|confirm|submit|sign up|place|book|reserve|unsubscribe|cancel)\\b",
        std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
    std::string text(label);
    std::smatch match;
    if (!std::regex_search(text, match, words))
        return std::nullopt;
    std::string word = match[1].str();
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

} // namespace vimek
