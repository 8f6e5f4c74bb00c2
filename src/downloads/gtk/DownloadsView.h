#pragma once

#include "downloads/gtk/DownloadRow.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>

#include <map>
#include <memory>
#include <vector>

namespace vimek::gtk {

// The "Downloads" panel's content: the list, or a word that nothing was downloaded yet,
// over a footer with "Open Downloads Folder" and "Clear Finished". The list is a list view
// over the items' ids: rows are made for the items on screen and given other items as it
// scrolls.
class DownloadsView final : public Gtk::Box {
public:
    DownloadsView(Downloads& downloads, DownloadViewHooks hooks);
    ~DownloadsView() override;

    // The row showing the item, while it is on screen (or near it); null otherwise.
    DownloadRow* row(const Uuid& id) const;
    Gtk::Button& clearButton() { return m_clear; }

private:
    void sync();
    void bindItem(const Glib::RefPtr<Gtk::ListItem>& item);
    void unbindItem(const Glib::RefPtr<Gtk::ListItem>& item);

    Downloads& m_downloads;
    DownloadViewHooks m_hooks;
    Gtk::ScrolledWindow m_scroller;
    Glib::RefPtr<Gtk::StringList> m_ids;
    Glib::RefPtr<Gtk::SignalListItemFactory> m_factory;
    Gtk::ListView m_list;
    // The ids in the model, in order, and the rows bound to items now.
    std::vector<Uuid> m_shown;

    Gtk::Box m_empty{Gtk::Orientation::VERTICAL, 8};
    Gtk::Box m_footer{Gtk::Orientation::HORIZONTAL, 0};
    Gtk::Button m_openFolder;
    Gtk::Button m_clear;
    std::map<Uuid, DownloadRow*> m_rows;
    sigc::connection m_changed;
    sigc::connection m_tick;
};

} // namespace vimek::gtk
