#pragma once

#include "library/Bookmark.h"
#include "platform/Error.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace vimek {

// What another install's bookmark tree may bring here.
struct SyncedBookmarkTree {
    std::vector<Bookmark> items;
    // Links left out because their address isn't a web page's (javascript:, file:, data:…).
    std::size_t leftOut = 0;
};

// The tree with only the links a bookmark may hold here: http and https addresses. A
// script address on the bookmarks bar or the start page would run in whatever page is
// open when it is clicked; a file address would open this computer's files. Folders stay,
// emptied of what was left out.
SyncedBookmarkTree webBookmarksOnly(std::vector<Bookmark> tree);

// How many addresses of `ours` appear nowhere in `theirs`: what replacing the one tree
// with the other takes away.
std::size_t addressesMissingFrom(const std::vector<Bookmark>& ours, const std::vector<Bookmark>& theirs);

// Keeps `text` (the tree before a merge) beside `store` as "bookmarks.before-sync-N.json",
// N one more than the newest copy there; only the newest `keep` copies stay. Gives the
// new copy's path.
inline constexpr std::size_t beforeSyncCopies = 10;
Result<std::filesystem::path> keepBeforeSyncCopy(
    const std::filesystem::path& store, const std::string& text, std::size_t keep = beforeSyncCopies);

} // namespace vimek
