#pragma once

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

// 64-bit FNV-1a: the same value in every run and on every machine.
std::uint64_t stableHash(std::string_view text);

} // namespace vimek
