#pragma once

#include "ai/AIItem.h"

#include <string>
#include <utility>
#include <vector>

namespace vimek {

// The quoted passage above a question: its first 220 characters in curly quotes.
constexpr std::size_t quoteShownLimit = 220;
std::string quotedLine(const std::string& quote);

// The numbered sources that get a chip under an answer: those the newest answer of the
// conversation cites, or all of them when it cites none.
std::vector<std::pair<int, AISource>> citedSources(const std::vector<AIItem>& items, const std::vector<AISource>& sources);

} // namespace vimek
