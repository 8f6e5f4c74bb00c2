#pragma once

#include <string>
#include <string_view>

namespace vimek {

// The text of one block as Pango markup for a label: citation marks become superscript
// numbers linked to their citation address, "*emphasis*", "**strong**", "`code`" and
// "[text](address)" are styled, and everything the model wrote is escaped, so markup of
// its own ("<b>", "&", "<span>") shows as the characters it is. Block syntax stays literal,
// and a mark that never closes stays as written.
std::string inlineMarkup(std::string_view text);

} // namespace vimek
