#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// Folds text for searching: case and diacritics are dropped the same way in every locale,
// so "É" and "e" compare equal. Invalid UTF-8 is repaired first.
std::string foldForSearch(std::string_view text);
// The same, appended to `out`, for callers that keep many folded texts in one buffer.
void appendFoldedForSearch(std::string_view text, std::string& out);

// Where one folded text lies in a shared buffer.
struct FoldedSpan {
    std::size_t at = 0;
    std::size_t length = 0;
};
// Folds `count` texts (`textAt(i)` gives the i-th) into `out`, one after another in order
// after what it holds, and gives where each landed. A large batch is shared among a few
// threads: folding a whole history at start is as much work as reading its file.
// `textAt` must be safe to call from several threads at once.
std::vector<FoldedSpan> appendFoldedForSearch(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt,
                                              std::string& out);

} // namespace vimek
