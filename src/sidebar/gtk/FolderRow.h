#pragma once

#include "model/LiveFeeds.h"
#include "model/TabFolder.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/TabList.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <vector>

namespace vimek {

class Browser;

// One folder of a space: a header with its icon, name and chevron that opens and closes
// it, renames it, refreshes a live folder's feed and takes dropped tabs, and below it, while
// open, the folder's tab rows (the space's page puts them into contents()) and the entries
// of its feed from the shared feed store.
class FolderRow final : public Gtk::Box {
public:
    FolderRow(Browser& browser, const Uuid& spaceID, const TabFolder& folder, Folded folded,
        LiveFeeds& feeds = LiveFeeds::shared());
    ~FolderRow() override;

    const Uuid& folderID() const { return m_folder.id; }
    // Shows the folder as stored now.
    void update(const TabFolder& folder);
    TabList& contents() { return m_rows; }
    bool contentsShown() const { return m_open.get_visible(); }
    Gtk::Box& header() { return m_header; }
    Gtk::Entry& nameField() { return m_entry; }
    // The feed's entry rows, in feed order (for tests).
    std::vector<Gtk::Button*> feedEntries() const;
    // The header's menu as it stands now (for tests).
    Glib::RefPtr<Gio::Menu> menuModel() const;
    void toggle();
    void startRename();
    // Fetches the live folder's feed again.
    void refresh();

private:
    void commitRename();
    void syncFeedEntries();
    void fetchOnFirstShow();

    Browser& m_browser;
    LiveFeeds& m_feeds;
    Uuid m_spaceID;
    TabFolder m_folder;
    Folded m_folded;
    bool m_renaming = false;
    bool m_shownOnce = false;
    std::vector<FeedItem> m_shownItems;
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Image m_icon;
    Gtk::Label m_name;
    Gtk::Entry m_entry;
    Gtk::Image m_chevron;
    Gtk::Box m_open{Gtk::Orientation::VERTICAL, 1};
    TabList m_rows;
    Gtk::Box m_entries{Gtk::Orientation::VERTICAL, 1};
    Gtk::PopoverMenu m_menu;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    sigc::connection m_feedsChanged;
};

} // namespace vimek
