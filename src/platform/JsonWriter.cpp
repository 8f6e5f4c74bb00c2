#include "platform/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <glib.h>

#include <charconv>
#include <cmath>

namespace vimek {

namespace {

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\';
}

void appendEscaped(std::string_view text, std::string& out)
{
    static constexpr char hex[] = "0123456789abcdef";
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape(c))
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

} // namespace

void JsonWriter::separate()
{
    if (m_needsComma)
        m_out += ',';
    m_needsComma = true;
}

void JsonWriter::open(char bracket)
{
    separate();
    m_out += bracket;
    m_needsComma = false;
}

void JsonWriter::close(char bracket)
{
    m_out += bracket;
    m_needsComma = true;
}

void JsonWriter::key(std::string_view name)
{
    value(name);
    m_out += ':';
    m_needsComma = false;
}

void JsonWriter::value(std::string_view text)
{
    separate();
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        // Rare, and the encoder's way of replacing bad bytes is the one to keep: the same
        // file comes out whichever path wrote it.
        m_out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    m_out += '"';
    appendEscaped(text, m_out);
    m_out += '"';
}

void JsonWriter::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
}

void JsonWriter::value(std::int64_t number)
{
    separate();
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    m_out.append(buffer, end);
}

void JsonWriter::value(double number)
{
    if (!std::isfinite(number)) {
        // As the encoder writes what JSON cannot hold.
        null();
        return;
    }
    separate();
    // The encoder's form: the shortest digits that read back the same, in plain notation
    // from 1e-4 up to 1e15 (with ".0" on whole numbers) and in exponent notation outside.
    char buffer[64];
    double size = std::fabs(number);
    bool plain = size == 0 || (size >= 1e-4 && size < 1e15);
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number,
                             plain ? std::chars_format::fixed : std::chars_format::scientific)
                   .ptr;
    m_out.append(buffer, end);
    if (plain && std::string_view(buffer, static_cast<size_t>(end - buffer)).find('.') == std::string_view::npos)
        m_out += ".0";
}

void JsonWriter::null()
{
    separate();
    m_out += "null";
}

} // namespace vimek
