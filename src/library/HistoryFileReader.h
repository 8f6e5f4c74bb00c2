#pragma once

#include "library/HistoryEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

// Reads the history file in the one form the browser writes it (an object of entry
// objects with the four keys, plain text and numbers) in a single pass, several times
// faster than building the whole document first: the file can hold a hundred thousand
// entries and is read at every start. Anything outside that form, valid or not, gives no
// value, and the caller falls back to the general JSON codec, which stays the authority
// on what the file means.
std::optional<std::vector<std::pair<std::string, HistoryEntry>>> readHistoryFileFast(std::string_view text);

} // namespace vimek
