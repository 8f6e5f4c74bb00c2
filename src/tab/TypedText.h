#pragma once

#include "tab/SiteShortcut.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Settings;

// The search address used when the caller names no engine.
inline constexpr std::string_view defaultSearchTemplate = "https://duckduckgo.com/?q=%s";

// What turning typed text into an address depends on. Callers read these from the
// settings once (fromSettings) so the functions below stay pure and testable.
struct TypedTextOptions {
    // The current search engine's address, with "%s" where the encoded words go.
    std::string searchTemplate{defaultSearchTemplate};
    std::vector<SiteShortcut> shortcuts = builtInSiteShortcuts();

    static TypedTextOptions fromSettings(Settings& settings, std::string searchTemplate);
};

// Turns what the user typed into the address to open: a site shortcut, an address, or a
// search. Gives no value for empty text or text that makes no address. Never gives a
// javascript: address, whatever was typed or pasted.
std::optional<std::string> urlForInput(std::string_view text, const TypedTextOptions& options);
// The same with the shortcuts stored in the shared settings and the given engine.
std::optional<std::string> urlForInput(std::string_view text, std::string_view searchTemplate = defaultSearchTemplate);

// Whether text names a javascript: address, which no typed, pasted or dropped text may
// open: it would run in the page.
bool isScriptAddress(std::string_view text);

// Whether typed text is an address rather than words to search for.
bool looksLikeURL(std::string_view text);

// Percent-encodes everything outside the unreserved characters of RFC 3986 (letters,
// digits, "-", ".", "_", "~"), so that "c++" or "a&b=c" reach the search as typed
// instead of being read as parts of the query.
std::string percentEncodeQueryValue(std::string_view text);

} // namespace vimek
