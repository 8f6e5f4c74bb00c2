#pragma once

#include "library/HistoryEntry.h"

#include <functional>
#include <string>
#include <string_view>

namespace vimek {

// Takes one entry read from the file, with the address it is kept under; false stops the
// reading (the reader then gives false too).
using HistoryEntrySink = std::function<bool(std::string key, HistoryEntry entry)>;

// Reads the history file in the one form the browser writes it (an object of entry
// objects with the four keys, plain text and numbers) in a single pass, handing each entry
// to `add` as it goes, with no document and no list of all entries built first: the file
// can hold a hundred thousand entries and is read at every start. Anything outside that
// form, valid or not, gives false part way, and the caller drops what it was given and
// falls back to the general JSON codec, which stays the authority on what the file means.
bool readHistoryFileFast(std::string_view text, const HistoryEntrySink& add);

} // namespace vimek
