/*
 * Maps action names to Library sections by exact comparison, so they must match the names in the
 * main menu's table, without "app." in front.
 */
#include "app/LibraryCommands.h"

namespace vimek {

std::optional<LibrarySection> librarySectionForAction(std::string_view action)
{
    if (action == "show-all-history")
        return LibrarySection::History;
    if (action == "open-library")
        return LibrarySection::Bookmarks;
    if (action == "open-library-downloads")
        return LibrarySection::Downloads;
    if (action == "show-reading-list")
        return LibrarySection::Reading;
    return std::nullopt;
}

} // namespace vimek
