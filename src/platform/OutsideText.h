#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vimek {

// Whether the line breaks of outside text are kept (a question of several lines) or turned
// into spaces (a name, a title).
enum class OutsideLines { Joined, Kept };

// Text that came from outside (a page, a file, an extension, an agent) made fit to show
// among the browser's own words. Invalid UTF-8 is repaired; control characters go (tabs and,
// unless kept, line breaks become single spaces); every mark, embedding, override and isolate
// of text direction goes, so "\u202Etxt.exe" cannot pass for "exe.txt"; the text is cut to at
// most `maxCharacters` user-perceived characters, the last of them an ellipsis; and text
// written right to left is put in an isolate (FSI ... PDI) so it never reorders the words
// around it. Applying it again changes nothing. Every view that shows such a name or text
// calls this, with a cap that suits its place; a very long text is cut before it is laid out.
std::string shownOutsideText(std::string_view text, std::size_t maxCharacters,
    OutsideLines lines = OutsideLines::Joined);

} // namespace vimek
