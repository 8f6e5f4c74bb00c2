#pragma once

#include <string_view>

namespace vimek {

// The one fuzzy score by which the palette and the quick window order their rows: higher
// is better, -1 is no match, 0 for an empty query. A prefix beats a word start, which
// beats a match inside a word, which beats letters found in order with gaps.
int matchScore(std::string_view query, std::string_view text);

} // namespace vimek
