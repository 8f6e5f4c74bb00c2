#pragma once

#include "platform/Uuid.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/FolderRow.h"
#include "sidebar/gtk/TabList.h"
#include "sidebar/gtk/TabListView.h"
#include "sidebar/gtk/TabRow.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/scrolledwindow.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vimek {

class Browser;

// The page of one space in the column: pinned rows, folders, the divider above today's
// tabs with its Clear button, today's tabs, the New Tab row and a drop area at the bottom.
// sync() brings it in line with the window: rows are kept, moved or made one by one, so a
// change to one tab never rebuilds the others. Today's tabs, the list that grows long, are
// a list view that makes rows only for what is on screen; it scrolls by itself, and the
// pinned tabs and folders above it scroll in their own view when they outgrow theirs.
class SpaceTabs final : public Gtk::Box {
public:
    SpaceTabs(Browser& browser, const Uuid& spaceID, Folded folded);
    ~SpaceTabs() override;

    const Uuid& spaceID() const { return m_spaceID; }
    void sync();
    // Draws every row again (the window's material changed).
    void redrawRows();

    // The tab's row; a tab of today's list has one only while it is on screen or near it.
    TabRow* row(const Uuid& tabID) const;
    FolderRow* folderRow(const Uuid& folderID) const;
    // How many rows this page has made since it was built.
    int rowsBuilt() const { return m_rowsBuilt + m_loose.rowsBuilt(); }
    TabListView& todayList() { return m_loose; }
    Gtk::ScrolledWindow& todayScroller() { return m_scroller; }
    // The divider's Clear button; the pinned block, the folders and the divider are made
    // when the first of them shows, and asking for the button makes them (hidden).
    Gtk::Button& clearButton() { return top().clear; }
    Gtk::Button& newTabButton() { return m_newTab; }
    Gtk::Box& dropArea() { return m_dropArea; }

    // The New Tab row asks for the command palette in new-tab mode; the root view opens it.
    sigc::signal<void()>& newTabRequested() { return m_newTabRequested; }

private:
    TabRow& rowFor(Tab& tab);
    // Notes where the rows stand when the tabs' order (`order`, every tab of the window in
    // window order) or their pins changed since the last time.
    void noteMoves(std::vector<Uuid> order, std::vector<bool> pins);
    void startSlides();
    void place(Gtk::Box& box, const std::vector<Gtk::Widget*>& order);

    // What stands above today's tabs: the pinned block, the folders and the divider with
    // its Clear button, scrolling by themselves when they outgrow their room. A space
    // without pins or folders never shows them, so they are made when first needed.
    struct Top {
        Gtk::ScrolledWindow scroller;
        Gtk::Box box{Gtk::Orientation::VERTICAL, 1};
        TabList pinned;
        Gtk::Box folders{Gtk::Orientation::VERTICAL, 1};
        Gtk::Box divider{Gtk::Orientation::HORIZONTAL, 8};
        Gtk::Box line;
        Gtk::Button clear;
        explicit Top(Browser& browser);
    };
    Top& top();

    Browser& m_browser;
    Uuid m_spaceID;
    Folded m_folded;
    int m_rowsBuilt = 0;
    // The tabs' order and pins as the rows last showed them.
    std::optional<std::vector<Uuid>> m_seenOrder;
    std::optional<std::vector<bool>> m_seenPins;
    // Where each tab's row stood before a move, until the rows in their new places slide:
    // a tab that moves between the pinned block, a folder and today's list gets another
    // row, which starts where the old one stood.
    std::map<Uuid, double> m_origins;
    ColumnChange m_originChange = ColumnChange::TabOrder;
    std::map<Uuid, std::unique_ptr<TabRow>> m_rows;
    std::map<Uuid, std::unique_ptr<FolderRow>> m_folders;

    std::unique_ptr<Top> m_top;
    Gtk::ScrolledWindow m_scroller;
    TabListView m_loose;
    Gtk::Button m_newTab;
    Gtk::Box m_dropArea;
    sigc::signal<void()> m_newTabRequested;
};

} // namespace vimek
