#pragma once

#include "downloads/DownloadItem.h"

#include <string>

namespace vimek {

// What one row of the Downloads page shows for an item: its symbol, whether a progress
// bar is shown, and whether it offers "Show in Folder".
struct DownloadRowLook {
    std::string icon;
    bool progress = false;
    bool showInFolder = false;
    friend bool operator==(const DownloadRowLook&, const DownloadRowLook&) = default;
};

// Failed and cancelled items get the warning sign and nothing else; a finished one the
// document, with "Show in Folder" once it has a destination; a running one the arrow, with
// a bar while its progress is known.
DownloadRowLook downloadRowLook(const DownloadItem& item, bool hasLiveProgress);

inline constexpr const char* noDownloadsText = "Nothing downloaded yet.";

} // namespace vimek
