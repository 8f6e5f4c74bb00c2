#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Reads JSON text front to back without building a document, for hot paths that know the
// shape they expect (a large file read at start, one streamed event after another). It is
// deliberately strict: every call gives false for anything it does not read exactly as the
// general parser would, including input that is merely unusual rather than wrong. A false
// therefore means "read this the general way", never "this is invalid".
class JsonScanner {
public:
    explicit JsonScanner(std::string_view text);

    // Nothing but whitespace is left.
    bool atEnd()
    {
        skipSpace();
        return m_p == m_end;
    }
    // Consumes `c` (after whitespace) when it comes next.
    bool take(char c)
    {
        skipSpace();
        if (m_p == m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    // Whether `c` comes next (after whitespace), consuming nothing.
    bool peek(char c)
    {
        skipSpace();
        return m_p != m_end && *m_p == c;
    }
    // One JSON string, decoded into `out` (which is replaced, keeping its capacity).
    bool string(std::string& out);
    // The text of one JSON number, checked against the JSON grammar.
    bool number(std::string_view& out, bool& integral);
    // Steps over one value of any kind, checking it as it goes.
    bool skipValue();

private:
    // Inline with the three above: it runs for every token of a hot path.
    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool digit() const;
    void skipDigits();
    bool hex4(unsigned& value);
    bool escape(std::string& out);
    bool literal(std::string_view word);
    bool skipValue(int depth);

    const char* m_p;
    const char* m_end;
    std::string m_scratch;
};

} // namespace vimek
