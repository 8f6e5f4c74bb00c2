#pragma once

#include "platform/Error.h"

#include <cstddef>
#include <string_view>

namespace vimek {

// Where the zip archive starts inside a downloaded package. A CRX container ("Cr24", then
// a little-endian version) is skipped by the lengths its header states, without checking
// the key or signature; anything else is taken whole as a zip archive. A container too
// short for its own fields, or whose lengths reach the end, is an error.
Result<std::size_t> zipStart(std::string_view package);

} // namespace vimek
