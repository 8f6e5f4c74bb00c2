#pragma once

#include "ai/AISkills.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Settings;
class Tab;

// The composer's pick lists, worked out from the typed text and the window's tabs on
// every keystroke: one pass over the tabs and one over the skills.

// The "@" word being typed at the end of `input`, lower-cased ("" for a lone "@"); none
// when the last space-separated piece does not start with "@".
std::optional<std::string> mentionQuery(const std::string& input);

// Up to 6 web tabs of every space, in window order, not yet included, whose title or host
// holds `query`.
std::vector<Tab*> tabSuggestions(const Browser& window, const std::vector<Tab*>& included, const std::string& query);

// The skills whose names start with the "/" word of `input`, then the built-in "remember"
// entry; none once the text has a space or does not start with "/".
std::vector<AISkill> skillSuggestions(Settings& settings, const std::string& input);

// `input` without its trailing "@" word.
std::string dropMentionToken(const std::string& input);

// The tabs the context chips' add menu offers: web tabs of every space that are not
// included, the first `addMenuLimit` in window order.
constexpr std::size_t addMenuLimit = 30;
std::vector<Tab*> addMenuTabs(const Browser& window, const std::vector<Tab*>& included);

} // namespace vimek
