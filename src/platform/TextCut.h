#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vimek {

// The first `count` user-perceived characters of UTF-8 text: combining marks, variation
// selectors and joined emoji stay with the character they belong to, and a cut never
// splits a byte sequence. Invalid UTF-8 is repaired first.
std::string firstCharacters(std::string_view text, size_t count);

// `text` without the white space that HTML and XML allow around a value at either end:
// space, tab, CR, LF, form feed and vertical tab.
std::string trimmedWhitespace(std::string_view text);

// How many characters (code points) UTF-8 `text` holds.
size_t characterCount(std::string_view text);

// Removes every occurrence of `piece` from `text`.
void eraseAll(std::string& text, std::string_view piece);

} // namespace vimek
