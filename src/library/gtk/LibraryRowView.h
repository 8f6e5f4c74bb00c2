#pragma once

#include "library/LibraryModel.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/listboxrow.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/progressbar.h>

namespace vimek::gtk {

// One row of the Library list: the entry's symbol, title, second line with its date, a
// progress bar for a running download, and while the pointer is over it the buttons to
// show the file in its folder and to remove the record. A click opens it; the secondary
// button and the Menu key show its context menu.
class LibraryRowView : public Gtk::ListBoxRow {
public:
    LibraryRowView(LibraryModel& model, LibraryEntry entry);
    ~LibraryRowView() override;

    const LibraryEntry& entry() const { return m_entry; }
    // The same record with new contents.
    void update(LibraryEntry entry);
    void open();
    void showMenu(double x, double y);

private:
    void syncHover();
    void rebuildMenu();

    LibraryModel& m_model;
    LibraryEntry m_entry;
    bool m_hover = false;
    Gtk::Box m_box{Gtk::Orientation::HORIZONTAL, 10};
    Gtk::Image m_icon;
    Gtk::Box m_text{Gtk::Orientation::VERTICAL, 2};
    Gtk::Label m_title;
    Gtk::Label m_sub;
    Gtk::ProgressBar m_progress;
    Gtk::Button m_reveal;
    Gtk::Button m_remove;
    Gtk::PopoverMenu m_menu;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
};

} // namespace vimek::gtk
