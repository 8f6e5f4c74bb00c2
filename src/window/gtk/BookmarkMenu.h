#pragma once

#include "platform/Uuid.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/listview.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>

#include <optional>
#include <vector>

namespace vimek {
struct Bookmark;
class Bookmarks;
class Browser;
}

namespace vimek::gtk {

// The menu a bookmarks-bar folder opens, and the bar's overflow menu of the items that do
// not fit. Its entries are rows of a list view, so a folder of thousands of links makes
// only the rows on screen. A sub-folder opens in place, with Back to return; a folder's
// menu ends with "Open All in Tabs" when it holds a link. The menu reads the store each
// time it is filled and closes when the folder it shows is gone.
class BookmarkMenu : public Gtk::Popover {
public:
    BookmarkMenu(Browser& browser, Bookmarks& bookmarks);
    ~BookmarkMenu() override;

    // Opens under `anchor` on the folder's contents.
    void openFolder(Gtk::Widget& anchor, const Uuid& folder);
    // Opens under `anchor` on the top-level items from `first` on.
    void openOverflow(Gtk::Widget& anchor, std::size_t first);
    // The store changed: the rows are read again, or the menu closes when its folder went.
    void storeChanged();

private:
    struct Level {
        std::optional<Uuid> folder; // none: the bar's own items from `first` on
        std::size_t first = 0;
    };
    // The nodes the shown level lists, or none when its folder is gone.
    const std::vector<Bookmark>* levelNodes(const Level& level) const;
    void fill();
    void popupAt(Gtk::Widget& anchor);
    void activate(guint position);
    void bindRow(const Glib::RefPtr<Gtk::ListItem>& item);

    Browser& m_browser;
    Bookmarks& m_bookmarks;
    std::vector<Level> m_levels;
    // What the rows show, read when the level is filled.
    const std::vector<Bookmark>* m_nodes = nullptr;
    std::size_t m_first = 0;
    Gtk::Box m_box{Gtk::Orientation::VERTICAL, 4};
    Gtk::Button m_back;
    Gtk::ScrolledWindow m_scroller;
    Glib::RefPtr<Gtk::StringList> m_ids;
    Glib::RefPtr<Gtk::SignalListItemFactory> m_factory;
    Gtk::ListView m_list;
    Gtk::Label m_empty{"Empty"};
    Gtk::Button m_openAll{"Open All in Tabs"};
};

} // namespace vimek::gtk
