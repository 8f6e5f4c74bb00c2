/*
 * Turns the shipped rule list and two settings into the final rule text and the identifier it is
 * stored under. The list is first reduced to a digest: where its closing bracket is, and the
 * hashes of the text before it and of the whole. Shared helpers then write the rules that replace
 * the bracket and hash them onward from the digest. Because both public builders use these
 * helpers, the identifier made from a digest alone equals the one made with the full text.
 */
#include "app/ContentBlockerRules.h"

#include <nlohmann/json.hpp>

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vimek {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Upper case fails here, so the host is lower-cased before its labels are checked; an underscore
// passes.
bool isValidLabel(std::string_view label)
{
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    return std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

} // namespace

// Takes one byte at a time, so hashing "ab" equals hashing "b" with the hash of "a" as the start;
// the digest relies on this.
std::uint64_t stableHash(std::string_view text, std::uint64_t hash)
{
    for (char c : text) {
        // Where char is signed, a byte above 127 would otherwise widen to a negative number and
        // change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// For "[]" and a newline, size is 3, closeAt is 1 and emptyArray is true. Only the end of the text
// is looked at; the list is not parsed.
ShippedRulesDigest digestShippedRules(std::string_view shipped)
{
    ShippedRulesDigest digest;
    digest.size = shipped.size();
    size_t end = shipped.size();
    while (end > 0 && isSpace(shipped[end - 1]))
        --end;
    if (end > 0 && shipped[end - 1] == ']') {
        digest.closeAt = end - 1;
        size_t before = digest.closeAt;
        while (before > 0 && isSpace(shipped[before - 1]))
            --before;
        digest.emptyArray = before > 0 && shipped[before - 1] == '[';
        digest.appendable = true;
        digest.prefixHash = stableHash(shipped.substr(0, digest.closeAt));
        digest.wholeHash = stableHash(shipped.substr(digest.closeAt), digest.prefixHash);
    } else {
        digest.wholeHash = stableHash(shipped);
    }
    return digest;
}

std::string formatDigest(const ShippedRulesDigest& digest)
{
    return nlohmann::json{
        {"size", digest.size},
        {"wholeHash", digest.wholeHash},
        {"appendable", digest.appendable},
        {"closeAt", digest.closeAt},
        {"emptyArray", digest.emptyArray},
        {"prefixHash", digest.prefixHash},
    }.dump();
}

std::optional<ShippedRulesDigest> parseDigest(std::string_view text)
{
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    ShippedRulesDigest digest;
    try {
        digest.size = parsed.at("size").get<std::uint64_t>();
        digest.wholeHash = parsed.at("wholeHash").get<std::uint64_t>();
        digest.appendable = parsed.at("appendable").get<bool>();
        digest.closeAt = parsed.at("closeAt").get<std::uint64_t>();
        digest.emptyArray = parsed.at("emptyArray").get<bool>();
        digest.prefixHash = parsed.at("prefixHash").get<std::uint64_t>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // The bracket must lie inside the list, since closeAt is where the text is cut.
    if (digest.appendable && digest.closeAt >= digest.size)
        return std::nullopt;
    return digest;
}

std::optional<std::string> normalisedAllowedHost(std::string_view entry)
{
    std::string host(entry);
    while (!host.empty() && isSpace(host.back()))
        host.pop_back();
    while (!host.empty() && isSpace(host.front()))
        host.erase(host.begin());
    // Validating with an explicit length also refuses NUL bytes, so c_str() below covers the whole
    // host.
    if (host.empty() || host.size() > 253 || !g_utf8_validate(host.data(), static_cast<gssize>(host.size()), nullptr))
        return std::nullopt;
    char* ascii = g_hostname_to_ascii(host.c_str());
    if (!ascii)
        return std::nullopt;
    host = ascii;
    g_free(ascii);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The ASCII form of an international name can be longer than its UTF-8 form, so the limit is
    // checked again.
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

namespace {

// The rules appended to the shipped list, written as the text that replaces its closing
// bracket (and any white space after it); empty when none is appended.
std::string appendedTail(const ShippedRulesDigest& digest, bool blockThirdPartyScripts,
    const std::vector<std::string>& allowedSites, std::vector<std::string>& allowed)
{
    // Filled even when nothing can be appended, because the identifier includes the hosts.
    for (const auto& entry : allowedSites) {
        if (auto host = normalisedAllowedHost(entry))
            allowed.push_back(std::move(*host));
    }
    // Sorted and without duplicates, so reordering the setting gives the same text and identifier.
    std::sort(allowed.begin(), allowed.end());
    allowed.erase(std::unique(allowed.begin(), allowed.end()), allowed.end());
    if (!digest.appendable)
        return {};

    std::vector<nlohmann::json> rules;
    if (blockThirdPartyScripts) {
        rules.push_back({
            {"trigger", {{"url-filter", ".*"}, {"resource-type", {"script"}}, {"load-type", {"third-party"}}}},
            {"action", {{"type", "block"}}},
        });
    }
    // This rule has to come last: it cancels only the rules before it, the script rule included.
    if (!allowed.empty()) {
        nlohmann::json domains = nlohmann::json::array();
        for (const auto& host : allowed)
            domains.push_back("*" + host);
        rules.push_back({
            {"trigger", {{"url-filter", ".*"}, {"if-domain", domains}}},
            {"action", {{"type", "ignore-previous-rules"}}},
        });
    }
    if (rules.empty())
        return {};
    // The rules themselves are written by the JSON library, never pasted together.
    std::string tail;
    for (const auto& rule : rules) {
        // After existing rules each new one needs a leading comma, as in ",{...},{...}]"; in an
        // empty array the first has none, as in "{...},{...}]".
        if (!tail.empty() || !digest.emptyArray)
            tail += ',';
        tail += rule.dump();
    }
    return tail + "]";
}

std::string identifierFor(const ShippedRulesDigest& digest, const std::string& tail, bool blockThirdPartyScripts,
    const std::vector<std::string>& allowed)
{
    // Hashing the tail onward from the prefix gives the hash of the final text without needing
    // that text.
    std::uint64_t textHash = tail.empty() ? digest.wholeHash : stableHash(tail, digest.prefixHash);
    std::string joined;
    for (const auto& host : allowed) {
        if (!joined.empty())
            joined += ',';
        joined += host;
    }
    return std::string(contentBlockerIdentifierPrefix) + std::to_string(textHash) + "-"
        + (blockThirdPartyScripts ? "s" : "") + "-" + std::to_string(stableHash(joined));
}

} // namespace

ContentBlockerRuleText buildContentBlockerRules(const ContentBlockerInputs& inputs)
{
    const auto digest = digestShippedRules(inputs.shippedRules);
    std::vector<std::string> allowed;
    std::string tail = appendedTail(digest, inputs.blockThirdPartyScripts, inputs.allowedSites, allowed);
    // A tail exists only for an appendable digest, so closeAt is meaningful here; white space
    // after the old bracket is dropped.
    std::string text = tail.empty() ? inputs.shippedRules : inputs.shippedRules.substr(0, digest.closeAt) + tail;
    return {std::move(text), identifierFor(digest, tail, inputs.blockThirdPartyScripts, allowed)};
}

std::string contentBlockerIdentifier(const ShippedRulesDigest& digest, bool blockThirdPartyScripts,
    const std::vector<std::string>& allowedSites)
{
    std::vector<std::string> allowed;
    std::string tail = appendedTail(digest, blockThirdPartyScripts, allowedSites, allowed);
    return identifierFor(digest, tail, blockThirdPartyScripts, allowed);
}

} // namespace vimek
