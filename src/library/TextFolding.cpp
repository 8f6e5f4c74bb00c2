#include "library/TextFolding.h"

#include "library/ThreadParts.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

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

// Titles repeat the same few accented letters, dashes and quotes over and over, and the
// Unicode tables cost several allocations per character, so each thread remembers its
// answers: characters of the common alphabets and punctuation in a flat table, any other
// in a map.
struct FoldedCharacter {
    static constexpr std::uint8_t unknown = 0xFF;
    static constexpr std::uint8_t tooLong = 0xFE;
    std::uint8_t length = unknown;
    char bytes[7];
};
constexpr gunichar tableLimit = 0x3000;

void foldCharacter(gunichar c, std::string& out)
{
    thread_local std::vector<FoldedCharacter> table;
    thread_local std::unordered_map<gunichar, std::string> others;
    if (c < tableLimit) {
        if (table.empty())
            table.resize(tableLimit);
        FoldedCharacter& entry = table[c];
        if (entry.length == FoldedCharacter::unknown) {
            std::string folded;
            foldCharacterUncached(c, folded);
            if (folded.size() <= sizeof entry.bytes) {
                std::memcpy(entry.bytes, folded.data(), folded.size());
                entry.length = static_cast<std::uint8_t>(folded.size());
            } else {
                entry.length = FoldedCharacter::tooLong;
            }
        }
        if (entry.length != FoldedCharacter::tooLong) {
            out.append(entry.bytes, entry.length);
            return;
        }
    }
    auto found = others.find(c);
    if (found == others.end()) {
        std::string folded;
        foldCharacterUncached(c, folded);
        found = others.emplace(c, std::move(folded)).first;
    }
    out += found->second;
}

constexpr std::uint64_t everyByte = 0x0101010101010101ULL;
constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// Lowers ASCII text eight bytes at a time: in each byte, adding 0x3F sets the high bit
// from 'A' up and adding 0x25 from past 'Z' up, so the two differ exactly on capitals,
// and no byte below 0x80 carries into the next.
void lowerASCII(char* p, char* end)
{
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        std::uint64_t capitals = ((word + everyByte * (0x80 - 'A')) ^ (word + everyByte * (0x80 - 'Z' - 1))) & highBits;
        word |= capitals >> 2;
        std::memcpy(p, &word, sizeof word);
    }
    for (; p != end; ++p) {
        if (static_cast<unsigned char>(*p - 'A') < 26)
            *p = static_cast<char>(*p + ('a' - 'A'));
    }
}

// The end of the run of ASCII bytes from `at`, found eight bytes at a time.
size_t asciiRunEnd(std::string_view text, size_t at)
{
    for (; text.size() - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & highBits)
            break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

} // namespace

std::string foldForSearch(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendFoldedForSearch(text, out);
    return out;
}

void appendFoldedForSearch(std::string_view text, std::string& out)
{
    size_t i = 0;
    // Addresses and most titles are ASCII: those bytes fold on their own, a whole run at a
    // time, and only the rest goes through the Unicode tables, one character at a time
    // (each character folds independently of its neighbours, since combining marks are
    // dropped anyway).
    while (i < text.size()) {
        size_t end = asciiRunEnd(text, i);
        if (end > i) {
            size_t from = out.size();
            out.append(text.data() + i, end - i);
            lowerASCII(out.data() + from, out.data() + out.size());
            i = end;
            continue;
        }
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
}

} // namespace vimek

namespace vimek {

std::vector<FoldedSpan> appendFoldedForSearch(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt,
                                              std::string& out)
{
    // Below this many texts a thread costs more than it saves.
    constexpr std::size_t textsPerPart = 16384;
    constexpr std::size_t mostParts = 4;
    std::size_t parts = threadParts(std::min(count / textsPerPart, mostParts));

    std::vector<FoldedSpan> spans(count);
    // The first part folds straight into `out`; the others into buffers of their own,
    // appended after it.
    std::vector<std::string> buffers(parts - 1);
    auto foldPart = [&](std::size_t part) {
        std::string& buffer = part == 0 ? out : buffers[part - 1];
        for (std::size_t i = count * part / parts, end = count * (part + 1) / parts; i < end; ++i) {
            spans[i].at = buffer.size();
            appendFoldedForSearch(textAt(i), buffer);
            spans[i].length = buffer.size() - spans[i].at;
        }
    };
    runInParts(parts, foldPart);

    for (std::size_t part = 1; part < parts; ++part) {
        std::size_t base = out.size();
        out.append(buffers[part - 1]);
        for (std::size_t i = count * part / parts, end = count * (part + 1) / parts; i < end; ++i)
            spans[i].at += base;
    }
    return spans;
}

} // namespace vimek
