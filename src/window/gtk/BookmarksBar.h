#pragma once

#include "platform/Uuid.h"
#include "window/gtk/StartView.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/popovermenu.h>

#include <map>
#include <memory>
#include <string>

namespace vimek {
struct Bookmark;
class Bookmarks;
class Browser;
class Settings;
}

namespace vimek::gtk {

class BookmarkMenu;
class BookmarkStrip;
class IconButton;

// The one-line bar of the top-level bookmarks above the page, shown while the setting
// showBookmarksBar is on. Links open on a click (in a new tab with Ctrl held) and carry a
// context menu; folders open a menu of their contents, ending with "Open All in Tabs".
// What does not fit goes into the overflow menu at the bar's end. Hidden, the bar does
// nothing when the bookmarks change and catches up when shown; shown, it makes again only
// the buttons whose bookmark changed, and each menu is made when it opens.
class BookmarksBar : public Gtk::Box {
public:
    BookmarksBar(Browser& browser, Bookmarks& bookmarks, SettingsPanes panes);
    ~BookmarksBar() override;

    // Buttons are made for at most this many top-level items: more would not fit on the
    // widest screen, and the overflow menu lists every item past the ones shown.
    static constexpr std::size_t mostButtons = 300;

private:
    void rebuild();
    void followSetting();
    void storeChanged();
    std::shared_ptr<Gtk::Widget> linkButton(const Bookmark& link);
    std::shared_ptr<Gtk::Widget> folderButton(const Bookmark& folder);
    BookmarkMenu& menu();
    const Bookmark* node(const Glib::VariantBase& id) const;

    Browser& m_browser;
    Bookmarks& m_bookmarks;
    SettingsPanes m_panes;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    BookmarkStrip* m_strip = nullptr;
    // The buttons made, by the bookmark they show and what they show of it.
    std::map<std::string, std::shared_ptr<Gtk::Widget>> m_buttons;
    std::shared_ptr<Gtk::Widget> m_hint;
    // The bookmarks changed while the bar was hidden.
    bool m_stale = true;
    // The menu of a folder or of the overflow, made the first time one opens.
    std::unique_ptr<BookmarkMenu> m_menu;
    // The context menu of a link, shared by all of them.
    std::unique_ptr<Gtk::PopoverMenu> m_linkMenu;
    // The Ctrl key as it was when the pointer pressed a link.
    bool m_ctrlPressed = false;
    sigc::connection m_bookmarksChanged;
    sigc::connection m_setting;
};

} // namespace vimek::gtk
