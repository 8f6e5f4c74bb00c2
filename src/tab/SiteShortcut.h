#pragma once

#include "platform/JsonCodec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Settings;

// A keyword that sends the words typed after it to one site's own search: "yt cats"
// searches the video site for "cats".
struct SiteShortcut {
    std::string kw;
    std::string name;
    // The site's search address, with "%s" where the encoded search words go.
    std::string url;

    bool operator==(const SiteShortcut&) const = default;
};

void toJson(json::Json& j, const SiteShortcut& shortcut);
void fromJson(const json::Json& j, SiteShortcut& shortcut);

// A shortcut found in typed text, with the text after the keyword as it was typed.
struct SiteShortcutMatch {
    SiteShortcut shortcut;
    std::string rest;
};

// The shortcuts offered when the user has stored none of their own.
const std::vector<SiteShortcut>& builtInSiteShortcuts();

// The stored list under "siteShortcuts", or the built-in one when the key is missing or
// does not decode.
std::vector<SiteShortcut> loadSiteShortcuts(Settings& settings);

// The first shortcut whose keyword equals the first word of `text` in lower case. The
// first word ends at the first space after any leading spaces; only that one space is
// dropped, so further spaces stay at the start of the rest. No rest means no shortcut.
std::optional<SiteShortcutMatch> siteShortcutFor(std::string_view text, const std::vector<SiteShortcut>& shortcuts);

} // namespace vimek
