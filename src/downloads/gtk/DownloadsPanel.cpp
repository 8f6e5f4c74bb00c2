/*
 * Keeps one set of hooks for the program and registers a builder that reads it as each panel is
 * made; views already open keep their own copy.
 */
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

void setDownloadsPanelHooks(DownloadViewHooks hooks)
{
    panelHooks() = std::move(hooks);
    registerPanelContent("downloads", []() -> Gtk::Widget* {
        Downloads* downloads = Downloads::shared();
        return downloads ? Gtk::make_managed<DownloadsView>(*downloads, panelHooks()) : nullptr;
    });
}

} // namespace vimek::gtk
