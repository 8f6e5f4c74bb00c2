#include "library/HistoryFileReader.h"

#include <glib.h>

#include <charconv>

namespace vimek {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_p(text.data())
        , m_end(text.data() + text.size())
    {
    }

    bool atEnd()
    {
        skipSpace();
        return m_p == m_end;
    }

    bool take(char c)
    {
        skipSpace();
        if (m_p == m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }

    bool peek(char c)
    {
        skipSpace();
        return m_p != m_end && *m_p == c;
    }

    // A JSON string. Gives false for anything the general parser might read otherwise.
    bool string(std::string& out)
    {
        if (!take('"'))
            return false;
        out.clear();
        unsigned char high = 0;
        for (;;) {
            const char* start = m_p;
            while (m_p != m_end && !special(static_cast<unsigned char>(*m_p))) {
                high |= static_cast<unsigned char>(*m_p);
                ++m_p;
            }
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
        return high < 0x80 || g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr);
    }

    // The text of one JSON number, checked against the JSON grammar.
    bool number(std::string_view& out, bool& integral)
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

private:
    // The bytes that end a plain run inside a string: the quote, the backslash and the
    // control characters, which JSON does not allow unescaped.
    static bool special(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool digit() const { return m_p != m_end && *m_p >= '0' && *m_p <= '9'; }
    void skipDigits()
    {
        while (digit())
            ++m_p;
    }

    bool hex4(unsigned& value)
    {
        if (m_end - m_p < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *m_p++;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool escape(std::string& out)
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

    const char* m_p;
    const char* m_end;
};

bool readEntry(Reader& reader, HistoryEntry& entry)
{
    if (!reader.take('{'))
        return false;
    bool haveURL = false, haveTitle = false, haveVisits = false, haveLast = false;
    std::string key;
    if (!reader.peek('}')) {
        do {
            if (!reader.string(key) || !reader.take(':'))
                return false;
            std::string_view number;
            bool integral = false;
            if (key == "url" && !haveURL) {
                haveURL = reader.string(entry.url);
                if (!haveURL)
                    return false;
            } else if (key == "title" && !haveTitle) {
                haveTitle = reader.string(entry.title);
                if (!haveTitle)
                    return false;
            } else if (key == "visits" && !haveVisits) {
                if (!reader.number(number, integral) || !integral)
                    return false;
                auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), entry.visits);
                if (error != std::errc() || end != number.data() + number.size())
                    return false;
                haveVisits = true;
            } else if (key == "last" && !haveLast) {
                if (!reader.number(number, integral))
                    return false;
                auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), entry.last.seconds);
                if (error != std::errc() || end != number.data() + number.size())
                    return false;
                haveLast = true;
            } else {
                // Another key, or one given twice: leave it to the general parser.
                return false;
            }
        } while (reader.take(','));
    }
    return reader.take('}') && haveURL && haveTitle && haveVisits && haveLast;
}

} // namespace

std::optional<std::vector<std::pair<std::string, HistoryEntry>>> readHistoryFileFast(std::string_view text)
{
    Reader reader(text);
    std::vector<std::pair<std::string, HistoryEntry>> entries;
    if (!reader.take('{'))
        return std::nullopt;
    if (!reader.peek('}')) {
        std::string key;
        do {
            if (!reader.string(key) || !reader.take(':'))
                return std::nullopt;
            HistoryEntry entry;
            if (!readEntry(reader, entry))
                return std::nullopt;
            entries.emplace_back(std::move(key), std::move(entry));
        } while (reader.take(','));
    }
    if (!reader.take('}') || !reader.atEnd())
        return std::nullopt;
    return entries;
}

} // namespace vimek
