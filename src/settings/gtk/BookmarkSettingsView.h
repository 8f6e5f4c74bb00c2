#pragma once

#include "settings/BookmarkSettings.h"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>

#include <map>
#include <memory>

namespace vimek {
class Bookmarks;
class Browser;
}

namespace vimek::gtk {

class BookmarkTreeRowView;
class Section;

// The bookmarks page of the settings: the bar's switch, import and export, and the whole
// bookmark tree to edit in place. The tree is a list view that makes only the rows on
// screen; after a change of the store the rows that changed are updated and the others
// left alone, so the field being typed in keeps the keyboard. A rename is written after a
// short pause in the typing or when the field is left. Off screen, the page does no work
// for a change and catches up when it shows again.
class BookmarkSettingsView : public Gtk::Box {
public:
    BookmarkSettingsView(Browser& browser, Bookmarks& bookmarks);
    ~BookmarkSettingsView() override;

    // How long the typing pauses before a rename is written, in milliseconds.
    static constexpr unsigned renamePause = 600;

private:
    void syncTree();
    void storeChanged();
    void typedInTitle();
    void settleRename();
    void bindRow(const Glib::RefPtr<Gtk::ListItem>& item);
    void unbindRow(const Glib::RefPtr<Gtk::ListItem>& item);
    void showNote();
    Gtk::Widget* importMenu();
    void chooseImportFile();
    void chooseExportFile();

    Browser& m_browser;
    Bookmarks& m_bookmarks;
    BookmarkSettings m_model;
    Section* m_tree = nullptr;
    // The rows the list shows, in order; a list item reads its row by position.
    std::vector<BookmarkTreeRow> m_treeRows;
    Glib::RefPtr<Gtk::StringList> m_treeIds;
    Glib::RefPtr<Gtk::SignalListItemFactory> m_factory;
    Gtk::ListView m_treeList;
    Gtk::ScrolledWindow m_treeScroller;
    Gtk::Label m_noBookmarks{"No bookmarks yet."};
    // The rows on screen, by the node they show.
    std::map<Uuid, BookmarkTreeRowView*> m_bound;
    Gtk::Label m_note;
    Gtk::Entry m_folderName;
    bool m_treeStale = true;
    sigc::connection m_itemsChanged;
    sigc::connection m_pendingSync;
    sigc::connection m_renameTimer;
    sigc::connection m_noteChanged;
    sigc::connection m_barChanged;
    sigc::signal<void()> m_barSignal;
};

} // namespace vimek::gtk
