#pragma once

#include "library/LibraryModel.h"

#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>

#include <map>
#include <string>
#include <vector>

namespace vimek::gtk {

class LibraryRowView;

// The rows of one Library section: a list view that makes rows only for the entries in
// view. Each section keeps a list of its own, so switching sections shows another list
// instead of refilling one; a list is filled again only when its entries change, and then
// only the entries between the unchanged start and end are replaced.
class LibrarySectionList : public Gtk::ScrolledWindow {
public:
    explicit LibrarySectionList(LibraryModel& model);
    ~LibrarySectionList() override;

    // Shows `entries`, in order.
    void show(std::vector<LibraryEntry> entries);
    bool empty() const { return m_entries.empty(); }

private:
    void bindRow(const Glib::RefPtr<Gtk::ListItem>& item);
    void unbindRow(const Glib::RefPtr<Gtk::ListItem>& item);

    LibraryModel& m_model;
    std::vector<LibraryEntry> m_entries;
    Glib::RefPtr<Gtk::StringList> m_ids;
    Glib::RefPtr<Gtk::SignalListItemFactory> m_factory;
    Gtk::ListView m_list;
    // The rows on screen, by entry id.
    std::map<std::string, LibraryRowView*> m_bound;
};

} // namespace vimek::gtk
