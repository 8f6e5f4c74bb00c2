#pragma once

#include "settings/BookmarkSettings.h"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <memory>

namespace vimek {
class Bookmarks;
class Browser;
}

namespace vimek::gtk {

class Section;

// The bookmarks page of the settings: the bar's switch, import and export, and the whole
// bookmark tree to edit in place. It is drawn again from the store after every change but
// a rename typed into one of its own rows, so the field being typed in keeps the keyboard.
class BookmarkSettingsView : public Gtk::Box {
public:
    BookmarkSettingsView(Browser& browser, Bookmarks& bookmarks);
    ~BookmarkSettingsView() override;

private:
    void rebuildTree();
    void showNote();
    Gtk::Widget* importMenu();
    Gtk::Widget* treeRow(const BookmarkTreeRow& row);
    void chooseImportFile();
    void chooseExportFile();

    Browser& m_browser;
    Bookmarks& m_bookmarks;
    BookmarkSettings m_model;
    Section* m_tree = nullptr;
    Gtk::Box m_rows{Gtk::Orientation::VERTICAL, 0};
    Gtk::Label m_note;
    Gtk::Entry m_folderName;
    bool m_renaming = false;
    sigc::connection m_itemsChanged;
    sigc::connection m_pendingRebuild;
    sigc::connection m_noteChanged;
    sigc::connection m_barChanged;
    sigc::signal<void()> m_barSignal;
};

} // namespace vimek::gtk
