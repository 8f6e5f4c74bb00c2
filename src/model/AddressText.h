#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// The address the text stands for when it is an absolute address (a scheme and what
// follows, with no white space or control characters); none otherwise. Saved records and
// feed addresses go through this before they are loaded or fetched.
std::optional<std::string> absoluteAddress(std::string_view text);

} // namespace vimek
