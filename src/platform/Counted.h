#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vimek {

// "1 tab", "3 tabs": the number and an English noun that takes an "s" in the plural.
std::string counted(std::int64_t n, std::string_view noun);

} // namespace vimek
