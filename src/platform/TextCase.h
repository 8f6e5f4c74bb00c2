#pragma once

#include <string>
#include <string_view>

namespace vimek {

// `text` with the ASCII letters A to Z in lower case and every other byte as it was: for
// addresses, keywords and other text compared without regard to case.
std::string asciiLowered(std::string text);

// `text` (UTF-8) in lower case in every script, for matching what a person typed.
std::string lowercased(std::string_view text);

// `text` (UTF-8) case-folded, for comparing without regard to case; itself if it cannot be.
std::string casefolded(std::string_view text);

} // namespace vimek
