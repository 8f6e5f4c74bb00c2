#pragma once

#include "library/OtherBrowsers.h"

#include <filesystem>

namespace vimek {

class Bookmarks;
class Browser;

// "Bring Arc Over": Arc's spaces, pins and tabs under `home` join the window; spaces are
// matched by name and addresses already open there are skipped, so running it again adds
// nothing. Says what happened in a toast, and gives it.
ImportOutcome bringArcOver(Browser& browser, const std::filesystem::path& home);

// The bookmarks of every profile of `other` under `root` go into the bookmarks store as
// one folder and become (at most 200) pins of a space named after that browser. Says what
// happened in a toast, and gives it.
ImportOutcome importOtherBrowserBookmarks(Browser& browser, const ImportableBrowser& other, Bookmarks& store,
    const std::filesystem::path& root);

inline constexpr size_t importedPinLimit = 200;

} // namespace vimek
