#pragma once

#include "model/TabFolder.h"
#include "sidebar/SidebarTexts.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

namespace vimek {

class Browser;

// One folder of a space: a header with its icon, name and chevron that opens and closes
// it, renames it and takes dropped tabs, and below it the folder's tab rows (the space's
// page puts them into contents()).
class FolderRow final : public Gtk::Box {
public:
    FolderRow(Browser& browser, const Uuid& spaceID, const TabFolder& folder, Folded folded);
    ~FolderRow() override;

    const Uuid& folderID() const { return m_folder.id; }
    // Shows the folder as stored now.
    void update(const TabFolder& folder);
    Gtk::Box& contents() { return m_contents; }
    Gtk::Box& header() { return m_header; }
    Gtk::Entry& nameField() { return m_entry; }
    void toggle();
    void startRename();

private:
    void commitRename();

    Browser& m_browser;
    Uuid m_spaceID;
    TabFolder m_folder;
    Folded m_folded;
    bool m_renaming = false;
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Image m_icon;
    Gtk::Label m_name;
    Gtk::Entry m_entry;
    Gtk::Image m_chevron;
    Gtk::Box m_contents{Gtk::Orientation::VERTICAL, 1};
    Gtk::PopoverMenu m_menu;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
};

} // namespace vimek
