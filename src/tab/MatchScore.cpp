#include "tab/MatchScore.h"

#include <glib.h>

#include <algorithm>
#include <string>

namespace vimek {

namespace {

// Lower-cased characters (code points) into `out`, so that lengths and positions count
// characters rather than bytes. Plain ASCII, the common case of titles and addresses, is
// lowered in place without GLib; the palette scores tens of thousands of texts per
// keystroke, and the buffers are kept between calls so that no text allocates.
void lowered(std::string_view text, std::u32string& out)
{
    out.clear();
    bool ascii = true;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        out.reserve(text.size());
        for (char c : text)
            out.push_back(static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        return;
    }
    char* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    if (!lower)
        return;
    glong count = 0;
    gunichar* chars = g_utf8_to_ucs4_fast(lower, -1, &count);
    out.assign(chars, chars + count);
    g_free(chars);
    g_free(lower);
}

} // namespace

int matchScore(std::string_view queryText, std::string_view textText)
{
    if (queryText.empty())
        return 0;
    thread_local std::u32string query;
    thread_local std::u32string text;
    lowered(queryText, query);
    lowered(textText, text);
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
