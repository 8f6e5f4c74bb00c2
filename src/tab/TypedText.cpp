#include "tab/TypedText.h"

#include "platform/Settings.h"

#include <glib.h>

#include <arpa/inet.h>
#include <netinet/in.h>


namespace vimek {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Word characters of the address test: ASCII letters, digits and "_", and any character
// beyond ASCII, so that host names in other scripts ("bücher.de") count as addresses.
bool isWordByte(char c)
{
    auto u = static_cast<unsigned char>(c);
    return g_ascii_isalnum(static_cast<char>(u)) || c == '_' || u >= 0x80;
}

bool isLabelByte(char c) { return isWordByte(c) || c == '-'; }

std::string_view trim(std::string_view text, std::string_view characters)
{
    size_t start = text.find_first_not_of(characters);
    if (start == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(characters);
    return text.substr(start, end - start + 1);
}

// Four dotted groups of one to three digits at the start of the text. Only the start is
// looked at and the numbers are not range-checked.
bool startsWithDottedNumbers(std::string_view text)
{
    size_t i = 0;
    for (int group = 0; group < 4; ++group) {
        if (group > 0) {
            if (i >= text.size() || text[i] != '.')
                return false;
            ++i;
        }
        size_t digits = 0;
        while (i < text.size() && isAsciiDigit(text[i]) && digits < 3) {
            ++i;
            ++digits;
        }
        if (digits == 0)
            return false;
        // A fourth digit cannot be followed by the dot the next group needs.
        if (group < 3 && i < text.size() && isAsciiDigit(text[i]))
            return false;
    }
    return true;
}

// Dotted labels of word characters and hyphens (at least one dot), an optional port and
// an optional path, taking up the whole text.
bool isDottedHostWithPath(std::string_view text)
{
    size_t i = 0;
    int labels = 0;
    while (true) {
        size_t start = i;
        while (i < text.size() && isLabelByte(text[i]))
            ++i;
        if (i == start)
            return false;
        ++labels;
        if (i < text.size() && text[i] == '.') {
            ++i;
            continue;
        }
        break;
    }
    if (labels < 2)
        return false;
    if (i < text.size() && text[i] == ':') {
        size_t start = ++i;
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        if (i == start)
            return false;
    }
    if (i == text.size())
        return true;
    if (text[i] != '/')
        return false;
    return text.find_first_of("\r\n", i) == std::string_view::npos;
}

// The scheme of an address text in lower case, when it begins with one.
std::string schemeOf(std::string_view text)
{
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !g_ascii_isalpha(text[0]))
        return {};
    std::string scheme;
    for (char c : text.substr(0, colon)) {
        auto u = static_cast<unsigned char>(c);
        if (!g_ascii_isalnum(static_cast<char>(u)) && c != '+' && c != '-' && c != '.')
            return {};
        scheme.push_back(g_ascii_tolower(static_cast<char>(u)));
    }
    return scheme;
}

// "[::1]", "[::1]:8080/path", "[fe80::1%25eth0]": an IPv6 address in the brackets that
// addresses put it in, followed by nothing, a port, a path, a query or a fragment.
bool startsWithIPv6Literal(std::string_view text)
{
    if (!text.starts_with('['))
        return false;
    auto close = text.find(']');
    if (close == std::string_view::npos || close < 3)
        return false;
    std::string inside(text.substr(1, close - 1));
    // A zone ("%25eth0") is not part of the address itself.
    if (auto zone = inside.find("%25"); zone != std::string::npos)
        inside.resize(zone);
    in6_addr address{};
    if (inet_pton(AF_INET6, inside.c_str(), &address) != 1)
        return false;
    std::string_view rest = text.substr(close + 1);
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#')
        return true;
    if (rest[0] != ':')
        return false;
    std::size_t digits = 1;
    while (digits < rest.size() && isAsciiDigit(rest[digits]))
        ++digits;
    return digits > 1 && digits <= 6 && (digits == rest.size() || rest[digits] == '/' || rest[digits] == '?' || rest[digits] == '#');
}

bool beginsWithSchemeAndSlashes(std::string_view text)
{
    std::string scheme = schemeOf(text);
    return !scheme.empty() && text.substr(scheme.size(), 3) == "://";
}

std::string replaceAll(std::string_view templ, std::string_view placeholder, std::string_view value)
{
    std::string out;
    size_t from = 0;
    while (true) {
        size_t at = templ.find(placeholder, from);
        if (at == std::string_view::npos)
            break;
        out.append(templ.substr(from, at - from));
        out.append(value);
        from = at + placeholder.size();
    }
    out.append(templ.substr(from));
    return out;
}

// The address made from a text, when it is one a tab may load from typed input. Script
// addresses are refused here, so that neither a pasted "javascript:" text nor a stored
// shortcut or engine can run script in the current page.
std::optional<std::string> loadableURL(std::string text)
{
    if (schemeOf(text) == "javascript")
        return std::nullopt;
    if (!g_uri_is_valid(text.c_str(), G_URI_FLAGS_ENCODED, nullptr))
        return std::nullopt;
    return text;
}

} // namespace

TypedTextOptions TypedTextOptions::fromSettings(Settings& settings, std::string searchTemplate)
{
    TypedTextOptions options;
    options.searchTemplate = std::move(searchTemplate);
    options.shortcuts = loadSiteShortcuts(settings);
    return options;
}

std::string percentEncodeQueryValue(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (g_ascii_isalnum(static_cast<char>(u)) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[u >> 4]);
            out.push_back(hex[u & 0xF]);
        }
    }
    return out;
}

bool isScriptAddress(std::string_view text) { return schemeOf(trim(text, " \t\r\n\v\f")) == "javascript"; }

bool looksLikeURL(std::string_view text)
{
    text = trim(text, " \t");
    if (text.empty() || text.find(' ') != std::string_view::npos)
        return false;
    for (std::string_view prefix : {"http://", "https://", "file://", "about:", "localhost"}) {
        if (text.starts_with(prefix))
            return true;
    }
    if (startsWithDottedNumbers(text) || startsWithIPv6Literal(text))
        return true;
    return isDottedHostWithPath(text);
}

std::optional<std::string> urlForInput(std::string_view input, const TypedTextOptions& options)
{
    std::string_view text = trim(input, " \t\r\n\v\f");
    if (text.empty())
        return std::nullopt;

    if (auto match = siteShortcutFor(text, options.shortcuts)) {
        if (auto url = loadableURL(replaceAll(match->shortcut.url, "%s", percentEncodeQueryValue(match->rest))))
            return url;
    }

    if (looksLikeURL(text)) {
        // Text that names its own scheme is used as it stands; "://" further on (in a
        // query such as "?next=http://...") does not make the text an address by itself.
        if (beginsWithSchemeAndSlashes(text) || text.starts_with("about:"))
            return loadableURL(std::string(text));
        bool plain = text.starts_with("localhost") || isAsciiDigit(text[0]) || text[0] == '[';
        return loadableURL(std::string(plain ? "http://" : "https://") + std::string(text));
    }

    return loadableURL(replaceAll(options.searchTemplate, "%s", percentEncodeQueryValue(text)));
}

std::optional<std::string> urlForInput(std::string_view text, std::string_view searchTemplate)
{
    return urlForInput(text, TypedTextOptions::fromSettings(Settings::shared(), std::string(searchTemplate)));
}

} // namespace vimek
