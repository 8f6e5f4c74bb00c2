#include "agent/server/ConsequentialWords.h"

#include <regex>
#include <string>

namespace vimek {

bool hasConsequentialWord(std::string_view label)
{
    static const std::regex words(
        "\\b(buy|pay|purchase|order|checkout|check out|subscribe|donate|delete|remove|send|post|publish|tweet|"
        "reply|transfer|withdraw|confirm|submit|sign up|place|book|reserve|unsubscribe|cancel)\\b",
        std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
    std::string text(label);
    return std::regex_search(text, words);
}

} // namespace vimek
