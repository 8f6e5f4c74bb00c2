/*
 * Holds the boost editor's rules apart from its widgets: rounding, clipboard text, reset and
 * wording.
 */
#include "sitetools/boosts/BoostEditing.h"

#include "platform/JsonParse.h"

#include <cmath>

namespace vimek {

// 102 gives 20.4, rounds to 20 and is stored as 100; 102.5 gives 20.5, rounds to 21 and becomes
// 105.
int boostSizeForSlider(double value) { return static_cast<int>(std::round(value / 5.0)) * 5; }

std::string copiedBoostText(const Boost& boost) { return json::encode(boost); }

PastedBoost pastedBoost(const std::optional<std::string>& clipboardText)
{
    PastedBoost result;
    // A clipboard without text and text that isn't a boost end in the same error, so both get the
    // same toast.
    auto decoded = clipboardText ? json::decode<Boost>(*clipboardText) : Result<Boost>(std::unexpected(Error{}));
    if (!decoded) {
        result.toast = "The clipboard doesn't hold a Boost.";
        return result;
    }
    // Has to be checked before the script is cleared below, or the toast would never show.
    if (!decoded->js.empty())
        result.toast = "Pasted the look. The script wasn't pasted.";
    decoded->js.clear();
    result.boost = *decoded;
    return result;
}

Boost resetBoost(const Boost& draft)
{
    Boost reset;
    reset.on = draft.on;
    return reset;
}

const std::vector<std::pair<std::string, std::string>>& boostFontChoices()
{
    static const std::vector<std::pair<std::string, std::string>> choices = {
        {"", "The site's own"}, {"serif", "Serif"}, {"rounded", "Rounded"}, {"mono", "Monospaced"}};
    return choices;
}

std::string boostStatusLine(const Boost& draft)
{
    return draft.on ? "Live on this page. Saved as you go." : "Off for this site";
}

} // namespace vimek
