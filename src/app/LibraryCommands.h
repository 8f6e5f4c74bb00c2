#pragma once

#include "library/LibrarySection.h"

#include <optional>
#include <string_view>

namespace vimek {

// The section of the Library that a menu command opens: "Show All History" the history,
// "Library" the bookmarks, "Downloads" the downloads and "Show Reading List" the reading
// list. None for every other command.
std::optional<LibrarySection> librarySectionForAction(std::string_view action);

} // namespace vimek
