#pragma once

#include <string_view>

namespace vimek {

// Compares two texts byte by byte without stopping at the first difference, so the time
// taken does not tell an attacker how much of a guessed token was right.
bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace vimek
