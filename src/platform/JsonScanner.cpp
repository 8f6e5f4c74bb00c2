#include "platform/JsonScanner.h"

#include "platform/HexDigit.h"

#include <glib.h>

#include <cstdint>
#include <cstring>

namespace vimek {

namespace {

// Deeper values than this are left to the general parser rather than risk the stack.
constexpr int maxSkipDepth = 64;

constexpr std::uint64_t everyByte = 0x0101010101010101ULL;
constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// Whether any byte of `word` is below `limit` (at most 0x80).
constexpr bool anyByteBelow(std::uint64_t word, unsigned limit)
{
    return ((word - everyByte * limit) & ~word & highBits) != 0;
}

// Where the plain text of a string ends: at the next quote, backslash or control
// character. Long titles and addresses are read eight bytes at a time; the bytes passed
// over are gathered into `seen`, so the caller can tell whether any was above ASCII.
const char* plainTextEnd(const char* p, const char* end, std::uint64_t& seen)
{
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (anyByteBelow(word ^ (everyByte * '"'), 1) || anyByteBelow(word ^ (everyByte * '\\'), 1) ||
            anyByteBelow(word, 0x20))
            break;
        seen |= word;
        p += 8;
    }
    while (p != end) {
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == '"' || c == '\\')
            break;
        seen |= c;
        ++p;
    }
    return p;
}

} // namespace

JsonScanner::JsonScanner(std::string_view text)
    : m_p(text.data())
    , m_end(text.data() + text.size())
{
}

bool JsonScanner::string(std::string& out)
{
    if (!take('"'))
        return false;
    out.clear();
    std::uint64_t seen = 0;
    for (;;) {
        const char* start = m_p;
        m_p = plainTextEnd(m_p, m_end, seen);
        out.append(start, m_p);
        if (m_p == m_end)
            return false;
        char c = *m_p;
        if (c == '"')
            break;
        if (c != '\\' || !escape(out))
            return false; // a control character, or a bad escape
    }
    ++m_p;
    // Escapes always give valid UTF-8, so only raw bytes above ASCII need the check. The
    // check refuses a NUL, so text with both such bytes and "\u0000" goes the general way.
    return (seen & highBits) == 0 || g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr);
}

bool JsonScanner::number(std::string_view& out, bool& integral)
{
    skipSpace();
    const char* start = m_p;
    integral = true;
    if (m_p != m_end && *m_p == '-')
        ++m_p;
    if (m_p == m_end)
        return false;
    if (*m_p == '0') {
        ++m_p;
    } else if (*m_p >= '1' && *m_p <= '9') {
        skipDigits();
    } else {
        return false;
    }
    if (m_p != m_end && *m_p == '.') {
        integral = false;
        ++m_p;
        if (!digit())
            return false;
        skipDigits();
    }
    if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
        integral = false;
        ++m_p;
        if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        if (!digit())
            return false;
        skipDigits();
    }
    out = std::string_view(start, static_cast<size_t>(m_p - start));
    return true;
}

bool JsonScanner::skipValue()
{
    return skipValue(0);
}

bool JsonScanner::skipValue(int depth)
{
    if (depth > maxSkipDepth)
        return false;
    skipSpace();
    if (m_p == m_end)
        return false;
    switch (*m_p) {
    case '"':
        return string(m_scratch);
    case '{':
        ++m_p;
        if (take('}'))
            return true;
        do {
            if (!string(m_scratch) || !take(':') || !skipValue(depth + 1))
                return false;
        } while (take(','));
        return take('}');
    case '[':
        ++m_p;
        if (take(']'))
            return true;
        do {
            if (!skipValue(depth + 1))
                return false;
        } while (take(','));
        return take(']');
    case 't':
        return literal("true");
    case 'f':
        return literal("false");
    case 'n':
        return literal("null");
    default: {
        std::string_view text;
        bool integral = false;
        return number(text, integral);
    }
    }
}

bool JsonScanner::literal(std::string_view word)
{
    if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
        return false;
    m_p += word.size();
    return true;
}

bool JsonScanner::digit() const
{
    return m_p != m_end && *m_p >= '0' && *m_p <= '9';
}

void JsonScanner::skipDigits()
{
    while (digit())
        ++m_p;
}

bool JsonScanner::hex4(unsigned& value)
{
    if (m_end - m_p < 4)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = hexDigitValue(*m_p++);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<unsigned>(digit);
    }
    return true;
}

bool JsonScanner::escape(std::string& out)
{
    ++m_p; // the backslash
    if (m_p == m_end)
        return false;
    char c = *m_p++;
    switch (c) {
    case '"': out.push_back('"'); return true;
    case '\\': out.push_back('\\'); return true;
    case '/': out.push_back('/'); return true;
    case 'b': out.push_back('\b'); return true;
    case 'f': out.push_back('\f'); return true;
    case 'n': out.push_back('\n'); return true;
    case 'r': out.push_back('\r'); return true;
    case 't': out.push_back('\t'); return true;
    case 'u': break;
    default: return false;
    }
    unsigned code = 0;
    if (!hex4(code))
        return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
            return false;
        m_p += 2;
        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
            return false;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
        return false;
    }
    char encoded[8];
    int length = g_unichar_to_utf8(code, encoded);
    out.append(encoded, static_cast<size_t>(length));
    return true;
}

} // namespace vimek
