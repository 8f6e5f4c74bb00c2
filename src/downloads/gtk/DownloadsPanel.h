#pragma once

#include "downloads/gtk/DownloadRow.h"

namespace vimek::gtk {

// What the rows of every Downloads panel do beyond the manager; the application sets it.
// From then on the kit's downloads panel shows the shared manager (nothing before the
// application made it).
void setDownloadsPanelHooks(DownloadViewHooks hooks);

} // namespace vimek::gtk
