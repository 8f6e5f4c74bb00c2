/*
 * Joins number and noun; only exactly 1 stays singular, so 0 gives "0 tabs".
 */
#include "platform/Counted.h"

namespace vimek {

std::string counted(std::int64_t n, std::string_view noun)
{
    return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

} // namespace vimek
