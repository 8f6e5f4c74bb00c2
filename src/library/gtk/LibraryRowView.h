#pragma once

#include "library/LibraryModel.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/progressbar.h>

#include <memory>

namespace vimek::gtk {

// One row of the Library list: the entry's symbol, title, second line with its date, a
// progress bar for a running download, and while the pointer is over it the buttons to
// show the file in its folder and to remove the record. A click opens it; the secondary
// button and the Menu key show its context menu, which is made when it opens and goes
// when it closes. The list makes rows only for the entries in view and shows each row
// again for whichever entry scrolls into its place.
class LibraryRowView : public Gtk::Box {
public:
    explicit LibraryRowView(LibraryModel& model);
    ~LibraryRowView() override;

    const LibraryEntry& entry() const { return m_entry; }
    // Shows `entry`: another record, or the same one with new contents.
    void update(LibraryEntry entry);
    void open();
    void showMenu(double x, double y);

private:
    void syncHover();
    Glib::RefPtr<Gio::Menu> menuModel();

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
    std::unique_ptr<Gtk::PopoverMenu> m_menu;
    sigc::connection m_menuCleanup;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
};

} // namespace vimek::gtk
