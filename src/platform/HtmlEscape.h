#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Text made safe to put between tags or inside a double- or single-quoted attribute.
std::string escapeHTML(std::string_view text);

} // namespace vimek
