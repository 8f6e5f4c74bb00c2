#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// The palette's calculator: "2+3*4" gives "14", "7/2" gives "3.5". Gives no value for text
// that is not a calculation (a lone number, words) or whose value is not finite.
std::optional<std::string> evaluateArithmetic(std::string_view text);

} // namespace vimek
