#pragma once

#include "sitetools/boosts/Boost.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

// The decisions of the boost editor, as plain functions its view only applies.

// A text-size slider position stored as the nearest multiple of 5 (halves away from zero).
int boostSizeForSlider(double value);

// The boost as the JSON text Copy Boost puts on the clipboard.
std::string copiedBoostText(const Boost& boost);

// What Paste Boost makes of the clipboard's text: the boost to edit (its script always
// dropped, so a pasted boost can never bring code along) and the toast to show, if any.
struct PastedBoost {
    std::optional<Boost> boost;
    std::optional<std::string> toast;
};
PastedBoost pastedBoost(const std::optional<std::string>& clipboardText);

// Reset: the site's own look, with the boost's `on` kept.
Boost resetBoost(const Boost& draft);

// The font choices, in order: the stored value and its title.
const std::vector<std::pair<std::string, std::string>>& boostFontChoices();

// The header line: "Live on this page. Saved as you go." or "Off for this site".
std::string boostStatusLine(const Boost& draft);

} // namespace vimek
