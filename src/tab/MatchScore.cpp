#include "tab/MatchScore.h"

#include <glib.h>

#include <algorithm>
#include <string>

namespace vimek {

namespace {

// Lower-cased characters (code points), so that lengths and positions count characters
// rather than bytes.
std::u32string lowered(std::string_view text)
{
    std::u32string out;
    char* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    if (!lower)
        return out;
    glong count = 0;
    gunichar* chars = g_utf8_to_ucs4_fast(lower, -1, &count);
    out.assign(chars, chars + count);
    g_free(chars);
    g_free(lower);
    return out;
}

} // namespace

int matchScore(std::string_view queryText, std::string_view textText)
{
    if (queryText.empty())
        return 0;
    std::u32string query = lowered(queryText);
    std::u32string text = lowered(textText);
    if (query.empty())
        return 0;
    int length = static_cast<int>(text.size());

    if (text.starts_with(query))
        return 1500 - length;

    size_t at = text.find(query);
    if (at != std::u32string::npos) {
        bool insideWord = at > 0 && g_unichar_isalnum(text[at - 1]);
        return (insideWord ? 900 : 1200) - length;
    }

    int score = 400;
    size_t next = 0;
    for (size_t q = 0; q < query.size(); ++q) {
        size_t found = text.find(query[q], next);
        if (found == std::u32string::npos)
            return -1;
        if (q > 0)
            score -= 25 * static_cast<int>(found - next);
        next = found + 1;
    }
    return score < 300 ? -1 : score;
}

} // namespace vimek
