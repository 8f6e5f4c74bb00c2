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

// `text` with every mark that starts with `opening` taken out, the first one first, as
// often as one is left. Taking a mark out can join the characters before it with those
// after it into a new opening ("a [" + "[[1: x]]" + "[2: y]]"), so the kept text is built
// as it goes and such a join is looked for at its end, where it can only be.
std::string withoutMarks(std::string_view text, std::string_view opening)
{
    std::string kept;
    std::size_t from = 0; // the rest of the text still to read
    // A character of the kept text followed by the rest; -1 past the end.
    auto charAt = [&](std::size_t i) {
        if (i < kept.size())
            return static_cast<int>(static_cast<unsigned char>(kept[i]));
        const std::size_t r = from + (i - kept.size());
        return r < text.size() ? static_cast<int>(static_cast<unsigned char>(text[r])) : -1;
    };
    auto opensAt = [&](std::size_t at) {
        for (std::size_t k = 0; k < opening.size(); ++k) {
            if (charAt(at + k) != static_cast<unsigned char>(opening[k]))
                return false;
        }
        return true;
    };
    while (true) {
        // An opening wholly inside the kept text was taken out already: one can only
        // start in its last characters or in the rest.
        std::size_t open = std::string_view::npos;
        for (std::size_t at = kept.size() >= opening.size() - 1 ? kept.size() - (opening.size() - 1) : 0;
             at < kept.size(); ++at) {
            if (opensAt(at)) {
                open = at;
                break;
            }
        }
        if (open == std::string_view::npos) {
            const auto found = text.find(opening, from);
            if (found == std::string_view::npos)
                break;
            open = kept.size() + (found - from);
        }
        const auto close = text.find("]]", from + (open + opening.size() - kept.size()));
        if (close == std::string_view::npos)
            break;
        if (open < kept.size())
            kept.resize(open);
        else
            kept.append(text.substr(from, open - kept.size()));
        from = close + 2;
    }
    kept.append(text.substr(from));
    return kept;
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
    // A replacement never holds "[[" nor makes one with its neighbours (it starts with a
    // space and ends with ")"), so the marks are read once, from left to right.
    std::string out;
    out.reserve(input.size());
    std::size_t from = 0;
    while (true) {
        const auto open = input.find("[[", from);
        const auto close = open == std::string_view::npos ? open : input.find("]]", open + 2);
        if (close == std::string_view::npos)
            break;
        const auto [number, quote] = markParts(input.substr(open + 2, close - open - 2));
        const bool numeric = Markdown::isAllNumeric(number);
        out.append(input.substr(from, open - from));
        out += " [";
        out += numeric ? superscript(number) : std::string("\u2197");
        out += "](";
        out += citationScheme;
        out += "://";
        out += numeric ? number : std::string("1");
        out += "?q=";
        out += encodeCitationQuote(quote);
        out += ')';
        from = close + 2;
    }
    out.append(input.substr(from));
    return out;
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
    for (std::string_view opening : {" [[", "[["})
        s = withoutMarks(s, opening);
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
