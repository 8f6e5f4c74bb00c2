#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Folds text for searching: case and diacritics are dropped the same way in every locale,
// so "É" and "e" compare equal. Invalid UTF-8 is repaired first.
std::string foldForSearch(std::string_view text);
// Whether `text` is certainly its own folded form (ASCII without capitals), so that a
// caller can keep the text itself instead of a folded copy.
bool foldsToItself(std::string_view text);

} // namespace vimek
