#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Folds text for searching: case and diacritics are dropped the same way in every locale,
// so "É" and "e" compare equal. Invalid UTF-8 is repaired first.
std::string foldForSearch(std::string_view text);
// The same, appended to `out`, for callers that keep many folded texts in one buffer.
void appendFoldedForSearch(std::string_view text, std::string& out);

} // namespace vimek
