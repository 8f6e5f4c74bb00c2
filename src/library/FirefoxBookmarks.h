#pragma once

#include "library/OtherBrowsers.h"
#include "platform/Error.h"

#include <filesystem>
#include <vector>

namespace vimek {

// The bookmarks of a Firefox-family profile's "places.sqlite", oldest first: only real
// bookmarks (no folders or separators) of addresses beginning with "http" in any case,
// titled by the bookmark, else the page, else the address. The database is read from a
// private copy made together with its write-ahead log, so bookmarks a running browser has
// not yet moved into the main file are read too and that browser's files are never
// touched. Any failure gives no bookmarks.
std::vector<ImportedBookmark> importFirefoxBookmarks(const std::filesystem::path& places);

// The same, with the bookmarks of other addresses counted in `notWebAddresses`; a file
// that can't be copied or is no such database fails with a message naming it.
Result<BookmarksRead> readFirefoxBookmarks(const std::filesystem::path& places);

} // namespace vimek
