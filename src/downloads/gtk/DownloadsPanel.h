#pragma once

#include "downloads/gtk/DownloadRow.h"

namespace vimek::gtk {

// What the rows of every Downloads panel do beyond the manager; the application sets it.
void setDownloadsPanelHooks(DownloadViewHooks hooks);

// Opens the floating "Downloads" panel (460 × 440) showing the shared manager, or brings
// it to the front. Does nothing before the application made the manager.
void openDownloadsPanel();

} // namespace vimek::gtk
