#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Makes text safe to wrap in <tag>…</tag> of a prompt: every "</tag" and "<tag", in any
// letter case, becomes "‹/tag" and "‹tag" (U+2039), so the text can neither close nor open
// the wrapper.
std::string neutralizeTag(std::string_view text, std::string_view tag);

} // namespace vimek
