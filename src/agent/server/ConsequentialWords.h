#pragma once

#include <string_view>

namespace vimek {

// Whether a click target's label holds, as a whole word in any letter case, one of the
// words that mark an action that may buy, send, publish or delete something.
bool hasConsequentialWord(std::string_view label);

} // namespace vimek
