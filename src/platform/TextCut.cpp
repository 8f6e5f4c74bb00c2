/*
 * Cuts, trims, counts and erases in UTF-8 text. Cutting goes by visible characters while counting
 * goes by code points, so an e followed by a combining accent is one for firstCharacters and two
 * for characterCount.
 */
#include "platform/TextCut.h"

#include <glib.h>

namespace vimek {

namespace {

// Code points that never start a character of their own.
bool extendsPrevious(gunichar c)
{
    if (g_unichar_ismark(c))
        return true;
    if (c == 0x200D) // zero-width joiner
        return true;
    if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) // variation selectors
        return true;
    if (c >= 0x1F3FB && c <= 0x1F3FF) // skin-tone modifiers
        return true;
    if (c >= 0xE0020 && c <= 0xE007F) // tag characters of flag sequences
        return true;
    return false;
}

} // namespace

std::string firstCharacters(std::string_view text, size_t count)
{
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string source(valid);
    g_free(valid);
    if (count == 0)
        return {};
    size_t characters = 0;
    bool afterJoiner = false;
    // Two regional indicators make one flag.
    bool openFlag = false;
    const char* start = source.c_str();
    const char* p = start;
    while (*p) {
        gunichar c = g_utf8_get_char(p);
        bool regional = c >= 0x1F1E6 && c <= 0x1F1FF;
        bool starts = !extendsPrevious(c) && !afterJoiner && !(regional && openFlag);
        // Only an indicator that starts a flag leaves it open, so the second one closes it and
        // four in a row count as two flags.
        openFlag = regional && starts;
        if (starts) {
            // Stops at the start of the character after the last wanted one, so that one's
            // trailing marks and joined parts are still taken in.
            if (characters == count)
                break;
            ++characters;
        }
        afterJoiner = c == 0x200D;
        p = g_utf8_next_char(p);
    }
    return source.substr(0, static_cast<size_t>(p - start));
}

std::string trimmedWhitespace(std::string_view text)
{
    constexpr const char* space = " \t\r\n\f\v";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    // Always finds something, since a character other than white space was found above.
    auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

size_t characterCount(std::string_view text)
{
    return static_cast<size_t>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
}

void eraseAll(std::string& text, std::string_view piece)
{
    // An empty piece is found at every position, so the loop below would never end.
    if (piece.empty())
        return;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

} // namespace vimek
