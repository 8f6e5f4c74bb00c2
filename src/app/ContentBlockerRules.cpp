#include "app/ContentBlockerRules.h"

#include <nlohmann/json.hpp>

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vimek {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Appends one rule to a JSON array text that ends with "]" (after any trailing white
// space). The rule itself is written by the JSON library, never pasted together.
bool appendRule(std::string& text, const nlohmann::json& rule)
{
    size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    if (end == 0 || text[end - 1] != ']')
        return false;
    size_t close = end - 1;
    size_t before = close;
    while (before > 0 && isSpace(text[before - 1]))
        --before;
    bool emptyArray = before > 0 && text[before - 1] == '[';
    std::string tail = (emptyArray ? "" : ",") + rule.dump() + "]";
    text.replace(close, std::string::npos, tail);
    return true;
}

bool isValidLabel(std::string_view label)
{
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    return std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

} // namespace

std::uint64_t stableHash(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<std::string> normalisedAllowedHost(std::string_view entry)
{
    std::string host(entry);
    while (!host.empty() && isSpace(host.back()))
        host.pop_back();
    while (!host.empty() && isSpace(host.front()))
        host.erase(host.begin());
    if (host.empty() || host.size() > 253 || !g_utf8_validate(host.data(), static_cast<gssize>(host.size()), nullptr))
        return std::nullopt;
    char* ascii = g_hostname_to_ascii(host.c_str());
    if (!ascii)
        return std::nullopt;
    host = ascii;
    g_free(ascii);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host.size() > 253)
        return std::nullopt;
    size_t start = 0;
    while (true) {
        size_t dot = host.find('.', start);
        if (!isValidLabel(std::string_view(host).substr(start, dot == std::string::npos ? std::string::npos : dot - start)))
            return std::nullopt;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return host;
}

ContentBlockerRuleText buildContentBlockerRules(const ContentBlockerInputs& inputs)
{
    std::vector<std::string> allowed;
    for (const auto& entry : inputs.allowedSites) {
        if (auto host = normalisedAllowedHost(entry))
            allowed.push_back(std::move(*host));
    }
    std::sort(allowed.begin(), allowed.end());
    allowed.erase(std::unique(allowed.begin(), allowed.end()), allowed.end());

    std::string text = inputs.shippedRules;
    if (inputs.blockThirdPartyScripts) {
        appendRule(text, {
            {"trigger", {{"url-filter", ".*"}, {"resource-type", {"script"}}, {"load-type", {"third-party"}}}},
            {"action", {{"type", "block"}}},
        });
    }
    if (!allowed.empty()) {
        nlohmann::json domains = nlohmann::json::array();
        for (const auto& host : allowed)
            domains.push_back("*" + host);
        appendRule(text, {
            {"trigger", {{"url-filter", ".*"}, {"if-domain", domains}}},
            {"action", {{"type", "ignore-previous-rules"}}},
        });
    }

    std::string joined;
    for (const auto& host : allowed) {
        if (!joined.empty())
            joined += ',';
        joined += host;
    }
    std::string identifier = std::string(contentBlockerIdentifierPrefix) + std::to_string(stableHash(text)) + "-"
        + (inputs.blockThirdPartyScripts ? "s" : "") + "-" + std::to_string(stableHash(joined));
    return {std::move(text), std::move(identifier)};
}

} // namespace vimek
