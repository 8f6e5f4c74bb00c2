#pragma once

#include "downloads/gtk/DownloadRow.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>

#include <map>

namespace vimek::gtk {

// The "Downloads" panel's content: the list, or a word that nothing was downloaded yet,
// over a footer with "Open Downloads Folder" and "Clear Finished".
class DownloadsView final : public Gtk::Box {
public:
    DownloadsView(Downloads& downloads, DownloadViewHooks hooks);
    ~DownloadsView() override;

    DownloadRow* row(const Uuid& id) const;
    Gtk::Button& clearButton() { return m_clear; }

private:
    void sync();

    Downloads& m_downloads;
    DownloadViewHooks m_hooks;
    Gtk::ScrolledWindow m_scroller;
    Gtk::ListBox m_list;
    Gtk::Box m_empty{Gtk::Orientation::VERTICAL, 8};
    Gtk::Box m_footer{Gtk::Orientation::HORIZONTAL, 0};
    Gtk::Button m_openFolder;
    Gtk::Button m_clear;
    std::map<Uuid, DownloadRow*> m_rows;
    sigc::connection m_changed;
    sigc::connection m_tick;
};

} // namespace vimek::gtk
