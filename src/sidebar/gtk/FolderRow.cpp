#include "sidebar/gtk/FolderRow.h"

#include "model/Browser.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"

#include <giomm/menu.h>
#include <gtkmm/gestureclick.h>

namespace vimek {

FolderRow::FolderRow(Browser& browser, const Uuid& spaceID, const TabFolder& folder, Folded folded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 1)
    , m_browser(browser)
    , m_spaceID(spaceID)
    , m_folder(folder)
    , m_folded(folded)
{
    add_css_class("vimek-folder");
    m_header.add_css_class("vimek-folder-header");
    m_header.set_size_request(-1, 30);
    m_icon.set_pixel_size(14);
    m_icon.set_size_request(16, -1);
    m_icon.add_css_class("dim-label");
    m_header.append(m_icon);
    if (folded == Folded::No) {
        m_name.set_xalign(0);
        m_name.set_hexpand(true);
        m_name.set_ellipsize(Pango::EllipsizeMode::END);
        m_name.add_css_class("vimek-folder-name");
        m_header.append(m_name);
        m_entry.set_placeholder_text("Name");
        m_entry.set_hexpand(true);
        m_entry.set_visible(false);
        m_entry.signal_activate().connect([this] { commitRename(); });
        m_header.append(m_entry);
        m_chevron.set_from_icon_name(sidebarIconName("chevron.right"));
        m_chevron.set_pixel_size(9);
        m_chevron.add_css_class("dim-label");
        m_header.append(m_chevron);
    } else {
        m_header.set_halign(Gtk::Align::CENTER);
    }
    append(m_header);
    m_contents.set_margin_start(folded == Folded::Yes ? 0 : 12);
    append(m_contents);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_released().connect([this](int, double, double) {
        if (!m_renaming)
            toggle();
    });
    m_header.add_controller(click);

    m_actions = Gio::SimpleActionGroup::create();
    m_actions->add_action("rename", [this] { startRename(); });
    m_actions->add_action("delete", [this] { m_browser.emptyFolder(m_folder.id); });
    m_header.insert_action_group("folder", m_actions);
    m_menu.set_parent(m_header);
    m_menu.set_has_arrow(false);
    auto right = Gtk::GestureClick::create();
    right->set_button(GDK_BUTTON_SECONDARY);
    right->signal_pressed().connect([this](int, double x, double y) {
        auto menu = Gio::Menu::create();
        menu->append("Rename", "folder.rename");
        // Refreshing a live folder's feed belongs to the feed store, which is not here yet.
        menu->append("Delete Folder (keeps its tabs)", "folder.delete");
        m_menu.set_menu_model(menu);
        m_menu.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
        m_menu.popup();
    });
    m_header.add_controller(right);

    addTabDropTarget(m_header, browser, [this](const std::string& text) {
        performFolderDrop(m_browser, m_folder.id, text);
    });
    update(folder);
}

FolderRow::~FolderRow() { m_menu.unparent(); }

void FolderRow::update(const TabFolder& folder)
{
    m_folder = folder;
    bool open = !folder.collapsed;
    m_icon.set_from_icon_name(sidebarIconName(folder.feed ? "dot.radiowaves.up.forward" : open ? "folder.fill" : "folder"));
    m_contents.set_visible(open);
    if (m_folded == Folded::Yes)
        return;
    if (m_name.get_text().raw() != folder.name)
        m_name.set_text(folder.name);
    if (open)
        m_chevron.add_css_class("open");
    else
        m_chevron.remove_css_class("open");
    m_chevron.set_from_icon_name(open ? "pan-down-symbolic" : sidebarIconName("chevron.right"));
}

void FolderRow::toggle()
{
    Uuid id = m_folder.id;
    m_browser.updateSpace(m_spaceID, [&](Space& s) {
        if (s.folders)
            for (TabFolder& f : *s.folders)
                if (f.id == id)
                    f.collapsed = !f.collapsed;
    });
}

void FolderRow::startRename()
{
    if (m_folded == Folded::Yes)
        return;
    m_renaming = true;
    m_entry.set_text(m_folder.name);
    m_name.set_visible(false);
    m_entry.set_visible(true);
    m_entry.grab_focus();
}

void FolderRow::commitRename()
{
    // The name is stored exactly as typed: an empty text gives an empty name.
    std::string name = m_entry.get_text();
    Uuid id = m_folder.id;
    m_renaming = false;
    m_entry.set_visible(false);
    m_name.set_visible(true);
    m_browser.updateSpace(m_spaceID, [&](Space& s) {
        if (s.folders)
            for (TabFolder& f : *s.folders)
                if (f.id == id)
                    f.name = name;
    });
}

} // namespace vimek
