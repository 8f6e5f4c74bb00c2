#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class Browser;
struct PaletteTargets;

// Well-known site hosts offered after the user's own history, tabs and bookmarks.
const std::vector<std::string_view>& popularSites();

// The sites the user may be typing, most likely first: the 400 most visited history
// addresses (none in a private window), the window's tab addresses, the bookmark
// addresses, then the popular sites. Duplicates stay; the first one found wins.
std::vector<std::string> completionCandidates(const Browser& window, const PaletteTargets& targets);

// Whether the text could complete at all (it is not empty, has no space, is no command
// and is more than a bare scheme), so the candidates are gathered only when it can.
bool mayComplete(std::string_view text);

// The whole site (lower case, without scheme, "www." or trailing "/") that the typed text
// begins, or none. A text with a "/" completes to a path; otherwise to a host.
std::optional<std::string> siteCompletion(std::string_view text, const std::vector<std::string>& candidates);

// The part of `completion` shown after the typed text, or empty text when the completion
// does not continue it or the user typed a scheme.
std::string completionSuffix(std::string_view typed, const std::optional<std::string>& completion);

} // namespace vimek
