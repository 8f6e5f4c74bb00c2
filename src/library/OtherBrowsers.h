#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

// A bookmark brought over from another browser: its address and title.
using ImportedBookmark = std::pair<std::string, std::string>;

// What another browser's bookmark files gave: the links to bring over, and what was left
// out of them.
struct BookmarksRead {
    std::vector<ImportedBookmark> links;
    // Links whose address isn't a web page's (javascript:, file:, chrome:…): a bookmark
    // here holds web addresses only.
    std::size_t notWebAddresses = 0;
    // Repeats: links to an address taken already, from an earlier folder or profile.
    std::size_t repeated = 0;
    // For each file that couldn't be read or parsed, a sentence naming it and saying why.
    std::vector<std::string> unreadable;
};

// The sentences that tell the user what an import left out, each ending in a full stop;
// empty when it left out nothing.
std::string leftOutNote(const BookmarksRead& read);

// What bringing things over from another browser came to: whether anything new arrived,
// and the sentence that tells the user.
struct ImportOutcome {
    bool broughtOver = false;
    std::string message;
    // Nothing was brought over because everything already was: no failure.
    bool upToDate = false;
    friend bool operator==(const ImportOutcome&, const ImportOutcome&) = default;
};

enum class BookmarkFormat { Chromium, Firefox };

// A browser whose bookmarks can be brought over, and the folders under the home folder
// where its profiles live on Linux (native, then Snap and Flatpak installs).
struct ImportableBrowser {
    std::string name;
    std::vector<std::filesystem::path> folders;
    BookmarkFormat format = BookmarkFormat::Chromium;
};

// Chrome, Chrome Beta, Brave, Edge, Vivaldi, Opera, Chromium, Firefox and Zen, in that
// order. Browsers without a Linux build are not listed.
const std::vector<ImportableBrowser>& importableBrowsers();

// The folder other browsers' folders are looked for under: the home folder, or, in a test
// run (VIMEK_TEST is "1"), the folder VIMEK_IMPORT_ROOT names.
std::filesystem::path importRoot();

// The bookmark files of the browser's profiles under `root`: in each of its folders the
// file kept directly there, then the one in each profile folder in name order. A folder
// under ".config" is looked for in $XDG_CONFIG_HOME, when set, before the one under `root`. The guest
// and system profiles are passed over; files that don't exist are left out.
std::vector<std::filesystem::path> profileBookmarkFiles(const ImportableBrowser& browser,
    const std::filesystem::path& root);

// The bookmarks of all those profiles in file order, each address once (the first profile
// that has it gives the title). A file that can't be read or parsed gives none, and says
// why in `unreadable`.
BookmarksRead profileBookmarks(const ImportableBrowser& browser, const std::filesystem::path& root);

} // namespace vimek
