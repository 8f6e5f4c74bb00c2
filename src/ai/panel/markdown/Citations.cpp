#include "ai/panel/markdown/Citations.h"

#include "ai/panel/markdown/Markdown.h"
#include "platform/HexDigit.h"

#include <glib.h>

#include <charconv>
#include <vector>

namespace vimek {

namespace {

bool keptInQuote(gunichar c)
{
    switch (g_unichar_type(c)) {
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_OTHER_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
        return true;
    default:
        return false;
    }
}

std::string superscript(std::string_view number)
{
    static const char* const digits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074", "\u2075", "\u2076",
        "\u2077", "\u2078", "\u2079"};
    std::string label;
    for (char c : number) {
        if (c >= '0' && c <= '9')
            label += digits[c - '0'];
    }
    return label;
}

// The number part and the quote part of a mark's inside: cut at the first colon that
// follows another character; leading colons are dropped.
std::pair<std::string, std::string> markParts(std::string_view inner)
{
    const auto first = inner.find_first_not_of(':');
    if (first == std::string_view::npos)
        return {"1", ""};
    inner.remove_prefix(first);
    const auto colon = inner.find(':');
    if (colon == std::string_view::npos)
        return {Markdown::trimSpaces(inner), ""};
    return {Markdown::trimSpaces(inner.substr(0, colon)), Markdown::trimSpaces(inner.substr(colon + 1))};
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            const int high = i + 1 < text.size() ? hexDigitValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexDigitValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::string encodeCitationQuote(std::string_view quote)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    const char* p = quote.data();
    const char* end = quote.data() + quote.size();
    while (p < end) {
        const char* next = g_utf8_find_next_char(p, end);
        if (!next)
            next = end;
        const auto c = g_utf8_get_char_validated(p, next - p);
        if (c < 0x110000 && keptInQuote(c)) {
            out.append(p, next);
        } else {
            for (const char* b = p; b < next; ++b) {
                const auto byte = static_cast<unsigned char>(*b);
                out += '%';
                out += hex[byte >> 4];
                out += hex[byte & 15];
            }
        }
        p = next;
    }
    return out;
}

std::string linkCitations(std::string_view input)
{
    std::string s(input);
    while (true) {
        const auto open = s.find("[[");
        if (open == std::string::npos)
            break;
        const auto close = s.find("]]", open + 2);
        if (close == std::string::npos)
            break;
        const auto [number, quote] = markParts(std::string_view(s).substr(open + 2, close - open - 2));
        const bool numeric = Markdown::isAllNumeric(number);
        const auto replacement = " [" + (numeric ? superscript(number) : std::string("\u2197")) + "]("
            + std::string(citationScheme) + "://" + (numeric ? number : std::string("1")) + "?q="
            + encodeCitationQuote(quote) + ")";
        s.replace(open, close + 2 - open, replacement);
    }
    return s;
}

std::optional<CitationLink> parseCitationLink(std::string_view url)
{
    const std::string prefix = std::string(citationScheme) + "://";
    if (!url.starts_with(prefix))
        return std::nullopt;
    url.remove_prefix(prefix.size());
    CitationLink link;
    const auto hostEnd = url.find_first_of("/?#");
    auto host = url.substr(0, hostEnd);
    if (host.starts_with("+"))
        host.remove_prefix(1);
    int number = 0;
    auto [end, error] = std::from_chars(host.data(), host.data() + host.size(), number);
    if (error == std::errc() && end == host.data() + host.size() && !host.empty())
        link.number = number;
    if (hostEnd == std::string_view::npos)
        return link;
    auto query = url.substr(hostEnd);
    if (const auto mark = query.find('?'); mark != std::string_view::npos) {
        query = query.substr(mark + 1);
        query = query.substr(0, query.find('#'));
        std::size_t start = 0;
        while (start <= query.size()) {
            auto amp = query.find('&', start);
            const auto item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
            if (item.starts_with("q=")) {
                const auto bytes = percentDecoded(item.substr(2));
                gchar* valid = g_utf8_make_valid(bytes.c_str(), static_cast<gssize>(bytes.size()));
                link.quote = valid;
                g_free(valid);
                break;
            }
            if (amp == std::string_view::npos)
                break;
            start = amp + 1;
        }
    }
    return link;
}

std::string stripCitations(std::string_view input)
{
    std::string s(input);
    for (std::string_view opening : {" [[", "[["}) {
        while (true) {
            const auto open = s.find(opening);
            if (open == std::string::npos)
                break;
            const auto close = s.find("]]", open + opening.size());
            if (close == std::string::npos)
                break;
            s.erase(open, close + 2 - open);
        }
    }
    return s;
}

std::set<int> citedNumbers(std::string_view rest)
{
    std::set<int> numbers;
    while (true) {
        const auto open = rest.find("[[");
        if (open == std::string_view::npos)
            return numbers;
        const auto colon = rest.find(':', open + 2);
        if (colon == std::string_view::npos)
            return numbers;
        auto number = Markdown::trimSpaces(rest.substr(open + 2, colon - open - 2));
        if (!number.empty() && number[0] == '+')
            number.erase(0, 1);
        int value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (!number.empty() && error == std::errc() && end == number.data() + number.size())
            numbers.insert(value);
        rest = rest.substr(colon);
    }
}

} // namespace vimek
