#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// What the final content-blocking rule text is made from.
struct ContentBlockerInputs {
    // The shipped rule list: a JSON array of rules in the engine's format.
    std::string shippedRules;
    bool blockThirdPartyScripts = false;
    // Hosts on which blocking is off (the "adblockAllowedSites" setting), as stored.
    std::vector<std::string> allowedSites;
};

// The final rule text and the identifier it is compiled and stored under.
struct ContentBlockerRuleText {
    std::string text;
    std::string identifier;
};

// Every compiled list of ours has an identifier with this prefix.
inline constexpr std::string_view contentBlockerIdentifierPrefix = "vimek-adblock-";

// The shipped list, extended by a rule that blocks scripts from other sites when asked
// for, and by a last rule that turns every earlier rule off on the allowed sites and their
// subdomains. A shipped list that is not a JSON array closed by "]" is used unchanged.
//
// The identifier is "vimek-adblock-" + a stable hash of the final text + "-" + "s" when
// third-party scripts are blocked + "-" + a stable hash of the allowed hosts, so any change
// of the text (even one that keeps its length) gives a new list.
ContentBlockerRuleText buildContentBlockerRules(const ContentBlockerInputs& inputs);

// An allowed-site entry as a host fit for the engine's domain list: lower case, in ASCII
// (international names in their punycode form), made only of valid DNS labels. Anything
// else gives no value and is left out, so that one odd entry cannot break the whole list.
std::optional<std::string> normalisedAllowedHost(std::string_view entry);

// 64-bit FNV-1a: the same value in every run and on every machine. `hash` carries on from
// the hash of text that came before.
std::uint64_t stableHash(std::string_view text, std::uint64_t hash = 14695981039346656037ull);

// What the identifier needs to know of the shipped list, so that it can be named without
// reading and hashing the whole list at every start: the digest is computed when the
// browser is built and shipped beside the list compiled then.
struct ShippedRulesDigest {
    // The list's length in bytes, checked against the shipped file before the digest is used.
    std::uint64_t size = 0;
    std::uint64_t wholeHash = 0;
    // Whether the list is a JSON array closed by "]", so that rules can be appended.
    bool appendable = false;
    // Where the closing bracket is, whether the array is empty, and the hash of the text
    // before the bracket.
    std::uint64_t closeAt = 0;
    bool emptyArray = false;
    std::uint64_t prefixHash = 0;
};

ShippedRulesDigest digestShippedRules(std::string_view shipped);
// The digest as a small JSON object, and back; no value for anything else.
std::string formatDigest(const ShippedRulesDigest& digest);
std::optional<ShippedRulesDigest> parseDigest(std::string_view text);

// The identifier buildContentBlockerRules gives for the list the digest was made of, with
// these settings.
std::string contentBlockerIdentifier(const ShippedRulesDigest& digest, bool blockThirdPartyScripts,
    const std::vector<std::string>& allowedSites);

} // namespace vimek
