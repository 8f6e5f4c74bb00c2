#include "library/TextFolding.h"

#include <glib.h>

#include <memory>
#include <unordered_map>

namespace vimek {

namespace {

struct GFree {
    void operator()(gchar* p) const { g_free(p); }
};
using OwnedText = std::unique_ptr<gchar, GFree>;

// Folds one character that is not ASCII: decomposed, case-folded, decomposed again (case
// folding can give precomposed letters) and stripped of its combining marks.
void foldCharacterUncached(gunichar c, std::string& out)
{
    char encoded[8];
    int length = g_unichar_to_utf8(c, encoded);
    OwnedText decomposed(g_utf8_normalize(encoded, length, G_NORMALIZE_NFD));
    if (!decomposed)
        return;
    OwnedText folded(g_utf8_casefold(decomposed.get(), -1));
    OwnedText again(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_NFD));
    if (!again)
        return;
    for (const gchar* p = again.get(); *p; p = g_utf8_next_char(p)) {
        gunichar part = g_utf8_get_char(p);
        if (g_unichar_type(part) == G_UNICODE_NON_SPACING_MARK)
            continue;
        out.append(p, static_cast<size_t>(g_utf8_next_char(p) - p));
    }
}

// Titles repeat the same few accented letters and dashes over and over, and the Unicode
// tables cost several allocations per character, so each thread remembers its answers.
void foldCharacter(gunichar c, std::string& out)
{
    thread_local std::unordered_map<gunichar, std::string> cache;
    auto found = cache.find(c);
    if (found == cache.end()) {
        std::string folded;
        foldCharacterUncached(c, folded);
        found = cache.emplace(c, std::move(folded)).first;
    }
    out += found->second;
}

} // namespace

std::string foldForSearch(std::string_view text)
{
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        return out;
    }
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    // Addresses and most titles are ASCII: those bytes fold on their own, and only the
    // rest goes through the Unicode tables, one character at a time (each character folds
    // independently of its neighbours, since combining marks are dropped anyway).
    while (i < text.size()) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte));
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
            ++end;
        std::string_view run = text.substr(i, end - i);
        OwnedText valid;
        const gchar* start = run.data();
        const gchar* stop = run.data() + run.size();
        if (!g_utf8_validate(run.data(), static_cast<gssize>(run.size()), nullptr)) {
            valid.reset(g_utf8_make_valid(run.data(), static_cast<gssize>(run.size())));
            start = valid.get();
            stop = start + std::char_traits<char>::length(start);
        }
        for (const gchar* p = start; p < stop; p = g_utf8_next_char(p))
            foldCharacter(g_utf8_get_char(p), out);
        i = end;
    }
    return out;
}

} // namespace vimek
