#include "ai/PromptText.h"

#include <cctype>

namespace vimek {

namespace {

bool matchesIgnoringCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

std::string replaceIgnoringCase(std::string_view text, std::string_view from, const std::string& to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!from.empty() && matchesIgnoringCase(text, i, from)) {
            result += to;
            i += from.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

} // namespace

std::string neutralizeTag(std::string_view text, std::string_view tag)
{
    static const std::string guillemet = "\u2039";
    std::string closing = "</" + std::string(tag);
    std::string opening = "<" + std::string(tag);
    std::string once = replaceIgnoringCase(text, closing, guillemet + "/" + std::string(tag));
    return replaceIgnoringCase(once, opening, guillemet + std::string(tag));
}

} // namespace vimek
