#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vimek {

// A new random password of 23 characters: four groups of five letters and digits without
// look-alikes (no i, l, o, I, O, 0, 1), joined by "-"; the eleventh character is a digit
// from 2 to 9 and the thirteenth a capital, so sites that ask for both are served.
std::string strongPassword();

// The same from a given source of random 32-bit values (tests).
std::string strongPassword(const std::function<std::uint32_t()>& random);

inline constexpr const char* strongPasswordAlphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";

} // namespace vimek
