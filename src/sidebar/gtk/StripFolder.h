#pragma once

#include "model/TabFolder.h"
#include "platform/Uuid.h"

#include <giomm/menu.h>
#include <giomm/simpleaction.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <string>
#include <utility>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// One folder of the active space in the tabs-on-top strip: its icon and name on a button
// that opens a menu of the tabs filed in it, so a tab in a folder is one choice away, as it
// is in the column. The menu marks the current tab; choosing a tab selects it. The button
// wears the chips' selected look while the current tab is in its folder.
class StripFolder final : public Gtk::Box {
public:
    StripFolder(Browser& browser, const TabFolder& folder);
    ~StripFolder() override;

    const Uuid& folderID() const { return m_folder.id; }
    // Shows the folder and its tabs as they are now.
    void update(const TabFolder& folder, const std::vector<Tab*>& tabs);
    bool holds(const Uuid& tabID) const;

    // For tests.
    Gtk::Button& button() { return m_button; }
    Gtk::PopoverMenu& menu() { return m_menu; }
    Glib::RefPtr<Gio::Menu> menuModel() const { return m_model; }

private:
    void choose(const Glib::ustring& tabID);

    Browser& m_browser;
    TabFolder m_folder;
    // The tabs the menu lists now, as id and title, so it is made again only when they change.
    std::vector<std::pair<Uuid, std::string>> m_listed;
    Gtk::Button m_button;
    Gtk::Box m_face{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Image m_icon;
    Gtk::Label m_name;
    Gtk::Image m_chevron;
    Glib::RefPtr<Gio::Menu> m_model;
    Gtk::PopoverMenu m_menu;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    Glib::RefPtr<Gio::SimpleAction> m_select;
};

} // namespace vimek
