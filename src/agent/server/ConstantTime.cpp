#include "agent/server/ConstantTime.h"

#include <algorithm>
#include <cstdint>

namespace vimek {

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // Volatile keeps the compiler from turning the loop into an early-exit comparison.
    volatile std::uint8_t difference = a.size() == b.size() ? 0 : 1;
    size_t length = std::max(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        auto x = i < a.size() ? static_cast<std::uint8_t>(a[i]) : std::uint8_t{0};
        auto y = i < b.size() ? static_cast<std::uint8_t>(b[i]) : std::uint8_t{0};
        difference = difference | static_cast<std::uint8_t>(x ^ y);
    }
    return difference == 0;
}

} // namespace vimek
