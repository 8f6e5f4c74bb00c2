#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// The first word in a click target's label, as a whole word in any letter case, that marks
// an action that may buy, send, publish or delete something; in lower case. None when the
// label holds none of them.
std::optional<std::string> consequentialWord(std::string_view label);

inline bool hasConsequentialWord(std::string_view label)
{
    return consequentialWord(label).has_value();
}

} // namespace vimek
