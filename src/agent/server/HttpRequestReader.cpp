#include "agent/server/HttpRequestReader.h"

#include <glib.h>

#include <cctype>

namespace vimek {

namespace {

constexpr std::string_view separator = "\r\n\r\n";

// Trims white space at both ends, Unicode spaces included. The text is valid UTF-8 here.
std::string trimmed(std::string_view text)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && g_unichar_isspace(g_utf8_get_char(begin)))
        begin = g_utf8_next_char(begin);
    const char* last = end;
    while (last > begin) {
        const char* previous = g_utf8_find_prev_char(begin, last);
        if (!previous || !g_unichar_isspace(g_utf8_get_char(previous)))
            break;
        last = previous;
    }
    return std::string(begin, last);
}

std::string lowerCased(std::string_view text)
{
    gchar* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    std::string result = lower ? lower : "";
    g_free(lower);
    return result;
}

} // namespace

LoopbackRequest HttpRequestReader::parseHead(std::string_view block)
{
    // Bytes that are not UTF-8 become U+FFFD; the endpoint's checks then refuse what
    // doesn't match, so nothing here fails.
    gchar* valid = g_utf8_make_valid(block.data(), static_cast<gssize>(block.size()));
    std::string text = valid;
    g_free(valid);

    LoopbackRequest request;
    size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (first) {
            request.requestLine = std::string(line);
            first = false;
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            // No trimming of the name: "Host " is not "host".
            std::string name = lowerCased(line.substr(0, colon));
            if (request.headers.contains(name))
                request.repeated.insert(name);
            request.headers[name] = trimmed(line.substr(colon + 1));
        }
        start = end + 2;
    }
    return request;
}

HttpRequestReader::Length HttpRequestReader::declaredLength(const std::string* value, size_t& length)
{
    length = 0;
    if (!value)
        return Length::Fine;
    // Decimal digits and nothing else: a sign, a space or a letter is a length that a proxy
    // in front could read another way, so the request is refused rather than guessed at.
    if (value->empty())
        return Length::Malformed;
    size_t total = 0;
    for (char c : *value) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return Length::Malformed;
        // Stop growing once past the limit, so no length can overflow.
        if (total <= maxBodyBytes)
            total = total * 10 + static_cast<size_t>(c - '0');
    }
    if (total > maxBodyBytes)
        return Length::TooLarge;
    length = total;
    return Length::Fine;
}

HttpRequestReader::State HttpRequestReader::append(std::string_view bytes)
{
    if (m_state != State::NeedMore)
        return m_state;
    if (!hasHeaders()) {
        // Keep no more than the header limit and its blank line while looking for it.
        size_t room = maxHeaderBytes + separator.size() - m_buffer.size();
        m_buffer.append(bytes.substr(0, room));
        size_t found = m_buffer.find(separator, m_searchFrom);
        if (found == std::string::npos || found > maxHeaderBytes) {
            if (m_buffer.size() >= maxHeaderBytes + separator.size())
                return m_state = State::TooLarge;
            m_searchFrom = m_buffer.size() >= 3 ? m_buffer.size() - 3 : 0;
            return m_state;
        }
        m_headerEnd = found;
        m_request = parseHead(std::string_view(m_buffer).substr(0, found));
        switch (declaredLength(m_request.header("content-length"), m_bodyLength)) {
        case Length::Fine:
            break;
        case Length::Malformed:
            return m_state = State::Malformed;
        case Length::TooLarge:
            return m_state = State::TooLarge;
        }
        // Bytes beyond what was kept above belong to the body.
        if (bytes.size() > room)
            bytes.remove_prefix(room);
        else
            bytes = {};
    }
    size_t bodyStart = m_headerEnd + separator.size();
    // Keep no more than the declared body: later bytes never start a second request.
    size_t wanted = bodyStart + m_bodyLength;
    if (m_buffer.size() < wanted)
        m_buffer.append(bytes.substr(0, wanted - m_buffer.size()));
    if (m_buffer.size() < wanted)
        return m_state;
    m_request.body = m_buffer.substr(bodyStart, m_bodyLength);
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return m_state = State::Complete;
}

} // namespace vimek
