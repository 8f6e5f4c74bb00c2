#pragma once

#include "library/OtherBrowsers.h"
#include "settings/welcome/WelcomeTour.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vimek {

class Bookmarks;

// One row of the import step's card: where things come from, and whether "Bring Over" can
// do anything there.
struct WelcomeSource {
    enum class Kind { Arc, Browser, BookmarksFile };
    Kind kind = Kind::Arc;
    std::string title;
    std::string subtitle;
    bool enabled = true;
    // The browser of a Browser row.
    const ImportableBrowser* browser = nullptr;
};

// Arc, then each browser that has a bookmark file under `root` (in table order; the guest
// and system profiles don't count), then a bookmarks HTML file. Looked up afresh on each
// call, so a browser installed meanwhile is listed next time.
std::vector<WelcomeSource> welcomeSources(const std::filesystem::path& root);

// The status line after "Bring Over": the row's title and " brought over" only when
// something new arrived, otherwise what the import said (nothing new, nothing found, an
// error), so a cancelled or empty import never reads as done.
ImportStatus importStatus(const WelcomeSource& source, const ImportOutcome& outcome);

// A bookmarks HTML file the user chose goes into the store as one folder named after the
// file. A file that can't be read, isn't UTF-8 text or holds no link changes nothing.
ImportOutcome importBookmarksFile(Bookmarks& store, const std::filesystem::path& file);

} // namespace vimek
