#include "downloads/gtk/DownloadsPanel.h"

#include "downloads/gtk/DownloadsView.h"
#include "ui/gtk/FloatingPanels.h"

namespace vimek::gtk {

namespace {

DownloadViewHooks& panelHooks()
{
    static DownloadViewHooks hooks;
    return hooks;
}

} // namespace

void setDownloadsPanelHooks(DownloadViewHooks hooks) { panelHooks() = std::move(hooks); }

void openDownloadsPanel()
{
    Downloads* downloads = Downloads::shared();
    if (!downloads)
        return;
    showFloatingPanel("downloads", "Downloads", 460, 440, Gtk::make_managed<DownloadsView>(*downloads, panelHooks()));
}

} // namespace vimek::gtk
