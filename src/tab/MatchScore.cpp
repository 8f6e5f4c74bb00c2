#include "tab/MatchScore.h"

#include <glib.h>

#include <algorithm>
#include <string>

namespace vimek {

namespace {

bool isASCII(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Lower-cased characters (code points) into `out`, so that lengths and positions count
// characters rather than bytes.
void lowered(std::string_view text, std::u32string& out)
{
    out.clear();
    char* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    if (!lower)
        return;
    glong count = 0;
    gunichar* chars = g_utf8_to_ucs4_fast(lower, -1, &count);
    out.assign(chars, chars + count);
    g_free(chars);
    g_free(lower);
}

// Plain ASCII lowered byte by byte: there a byte is a character.
void lowered(std::string_view text, std::string& out)
{
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
}

template <typename Text>
int scoreLowered(const Text& query, const Text& text)
{
    if (query.empty())
        return 0;
    int length = static_cast<int>(text.size());

    if (text.starts_with(query))
        return 1500 - length;

    size_t at = text.find(query);
    if (at != Text::npos) {
        bool insideWord = at > 0 && g_unichar_isalnum(static_cast<gunichar>(text[at - 1]));
        return (insideWord ? 900 : 1200) - length;
    }

    int score = 400;
    size_t next = 0;
    for (size_t q = 0; q < query.size(); ++q) {
        size_t found = text.find(query[q], next);
        if (found == Text::npos)
            return -1;
        if (q > 0)
            score -= 25 * static_cast<int>(found - next);
        next = found + 1;
    }
    return score < 300 ? -1 : score;
}

} // namespace

// The palette scores tens of thousands of texts per keystroke: plain ASCII, the common case
// of titles and addresses, is compared as bytes, and the buffers are kept between calls so
// that no text allocates.
int matchScore(std::string_view queryText, std::string_view textText)
{
    if (queryText.empty())
        return 0;
    if (isASCII(queryText) && isASCII(textText)) {
        thread_local std::string query;
        thread_local std::string text;
        lowered(queryText, query);
        lowered(textText, text);
        return scoreLowered(query, text);
    }
    thread_local std::u32string query;
    thread_local std::u32string text;
    lowered(queryText, query);
    lowered(textText, text);
    return scoreLowered(query, text);
}

} // namespace vimek
