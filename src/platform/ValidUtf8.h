#pragma once

#include <string>
#include <string_view>

namespace vimek {

// `bytes` with every byte that does not belong to a valid UTF-8 character (a NUL byte
// included) replaced by U+FFFD, so that what is written out can always be read back.
std::string validUTF8(std::string_view bytes);

} // namespace vimek
