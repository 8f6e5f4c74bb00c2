#pragma once

#include "downloads/DownloadItem.h"
#include "ui/RelativeDate.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The texts and choices of the downloads list and the downloads ring, as plain functions
// the views only show.

// A byte count as the list shows it: "1.2 MB".
std::string downloadByteText(std::uint64_t bytes);

// "1.2 MB" or "1.2 MB of 4.0 MB · 30%" (the percentage cut, never rounded up).
std::string downloadSizeText(const DownloadProgress& progress);

// The line under a name when no progress bar shows. `fileExists` is read by the caller.
std::string downloadStatusLine(const DownloadItem& item, bool fileExists, Date now);

// The one action button of a row.
enum class DownloadRowAction { ShowInFolder, Cancel, Retry };
DownloadRowAction downloadRowAction(DownloadState state);
std::string downloadRowActionTooltip(DownloadRowAction action);

// The entries of a row's context menu, in order.
enum class DownloadMenuEntry { Open, ShowInFolder, TryAgain, CopyLink, Remove };
std::vector<DownloadMenuEntry> downloadMenuEntries(const DownloadItem& item);
std::string downloadMenuTitle(DownloadMenuEntry entry);

// The downloads ring: how many run and their average progress, those without progress
// counting as 0.
struct DownloadsRing {
    int running = 0;
    double fraction = 0;
    bool shown() const { return running > 0; }
    // "3 downloading · 33%".
    std::string tooltip() const;
};
DownloadsRing downloadsRing(const std::vector<DownloadItem>& items,
    const std::function<std::optional<DownloadProgress>(const Uuid&)>& progressOf);

inline constexpr const char* movedOrDeletedToast = "That file was moved or deleted.";

} // namespace vimek
