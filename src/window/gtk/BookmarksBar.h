#pragma once

#include "platform/Uuid.h"
#include "window/gtk/StartView.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/popovermenu.h>

#include <memory>

namespace vimek {
struct Bookmark;
class Bookmarks;
class Browser;
class Settings;
}

namespace vimek::gtk {

class IconButton;

// The one-line bar of the top-level bookmarks above the page, shown while the setting
// showBookmarksBar is on. Links open on a click (in a new tab with Ctrl held) and carry a
// context menu; folders open as menus, one level per submenu, ending with "Open All in
// Tabs". It is drawn again whenever the bookmarks change.
class BookmarksBar : public Gtk::Box {
public:
    BookmarksBar(Browser& browser, Bookmarks& bookmarks, SettingsPanes panes);
    ~BookmarksBar() override;

private:
    void rebuild();
    void followSetting();
    Gtk::Widget* linkButton(const Bookmark& link);
    Gtk::Widget* folderButton(const Bookmark& folder);
    Glib::RefPtr<Gio::Menu> folderMenuModel(const std::vector<Bookmark>& items, const Uuid& folderID);
    const Bookmark* node(const Glib::VariantBase& id) const;

    Browser& m_browser;
    Bookmarks& m_bookmarks;
    SettingsPanes m_panes;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    Gtk::Box m_items;
    // The context menu of a link, shared by all of them.
    std::unique_ptr<Gtk::PopoverMenu> m_linkMenu;
    // The Ctrl key as it was when the pointer pressed a link.
    bool m_ctrlPressed = false;
    sigc::connection m_bookmarksChanged;
    sigc::connection m_setting;
};

} // namespace vimek::gtk
