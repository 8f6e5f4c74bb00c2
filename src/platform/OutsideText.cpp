#include "platform/OutsideText.h"

#include "platform/TextCut.h"
#include "platform/ValidUtf8.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

namespace {

constexpr gunichar firstStrongIsolate = 0x2068;
constexpr gunichar popDirectionalIsolate = 0x2069;

bool turnsDirection(gunichar c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Letters of the scripts written right to left: Hebrew, Arabic and their neighbours, their
// presentation forms, and the historic scripts of the supplementary planes.
bool rightToLeft(gunichar c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)
        || (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

void appendCharacter(std::string& out, gunichar c)
{
    char bytes[6];
    out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

} // namespace

std::string shownOutsideText(std::string_view text, std::size_t maxCharacters, OutsideLines lines)
{
    // A very long text is read only as far as the cut can reach: no character takes more
    // than four bytes, and the marks dropped on the way are allowed for generously.
    std::size_t reach = maxCharacters > 0 ? maxCharacters * 16 + 64 : text.size();
    bool cutShort = text.size() > reach;
    if (cutShort) {
        // The reading ends before a character, never inside one.
        while (reach > 0 && (static_cast<unsigned char>(text[reach]) & 0xC0) == 0x80)
            --reach;
        text = text.substr(0, reach);
    }
    std::string bytes(text);
    std::erase(bytes, '\0');
    std::string valid = validUTF8(bytes);
    std::string clean;
    bool space = true;
    bool isolate = false;
    for (const char* p = valid.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        // U+FFFD stands where a bad byte was: kept, so the user sees something was there.
        if (turnsDirection(c))
            continue;
        if (c == '\n' && lines == OutsideLines::Kept) {
            while (!clean.empty() && clean.back() == ' ')
                clean.pop_back();
            clean += '\n';
            space = true;
            continue;
        }
        bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x00A0;
        if (blank) {
            if (!space)
                clean += ' ';
            space = true;
            continue;
        }
        // Other invisible format characters go too, but for the joiners that emoji and
        // many scripts need and the tags of subdivision flags.
        bool joiner = c == 0x200C || c == 0x200D || (c >= 0xE0020 && c <= 0xE007F);
        if (g_unichar_iscntrl(c) || (g_unichar_type(c) == G_UNICODE_FORMAT && !joiner))
            continue;
        appendCharacter(clean, c);
        space = false;
        isolate = isolate || rightToLeft(c);
    }
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\n'))
        clean.pop_back();
    std::size_t start = clean.find_first_not_of(" \n");
    clean = start == std::string::npos ? std::string() : clean.substr(start);
    if (maxCharacters > 0 && (cutShort || firstCharacters(clean, maxCharacters).size() < clean.size())) {
        clean = firstCharacters(clean, maxCharacters - 1);
        while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\n'))
            clean.pop_back();
        clean += "\u2026";
    }
    if (!isolate || clean.empty())
        return clean;
    std::string wrapped;
    appendCharacter(wrapped, firstStrongIsolate);
    wrapped += clean;
    appendCharacter(wrapped, popDirectionalIsolate);
    return wrapped;
}

} // namespace vimek
