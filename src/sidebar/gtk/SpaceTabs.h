#pragma once

#include "platform/Uuid.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/FolderRow.h"
#include "sidebar/gtk/TabList.h"
#include "sidebar/gtk/TabRow.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vimek {

class Browser;

// The page of one space in the column: pinned rows, folders, the divider above today's
// tabs with its Clear button, today's tabs, the New Tab row and a drop area at the bottom.
// sync() brings it in line with the window: rows are kept, moved or made one by one, so a
// change to one tab never rebuilds the others.
class SpaceTabs final : public Gtk::Box {
public:
    SpaceTabs(Browser& browser, const Uuid& spaceID, Folded folded);
    ~SpaceTabs() override;

    const Uuid& spaceID() const { return m_spaceID; }
    void sync();
    // Draws every row again (the window's material changed).
    void redrawRows();

    TabRow* row(const Uuid& tabID) const;
    FolderRow* folderRow(const Uuid& folderID) const;
    // How many rows this page has made since it was built.
    int rowsBuilt() const { return m_rowsBuilt; }
    Gtk::Button& clearButton() { return m_clear; }
    Gtk::Button& newTabButton() { return m_newTab; }
    Gtk::Box& dropArea() { return m_dropArea; }

    // The New Tab row asks for the command palette in new-tab mode; the root view opens it.
    sigc::signal<void()>& newTabRequested() { return m_newTabRequested; }

private:
    TabRow& rowFor(Tab& tab);
    void noteMoves();
    void place(Gtk::Box& box, const std::vector<Gtk::Widget*>& order);

    Browser& m_browser;
    Uuid m_spaceID;
    Folded m_folded;
    int m_rowsBuilt = 0;
    // The tabs' order and pins as the rows last showed them.
    std::optional<std::vector<Uuid>> m_seenOrder;
    std::optional<std::vector<bool>> m_seenPins;
    std::map<Uuid, std::unique_ptr<TabRow>> m_rows;
    std::map<Uuid, std::unique_ptr<FolderRow>> m_folders;

    TabList m_pinned;
    Gtk::Box m_folderBox{Gtk::Orientation::VERTICAL, 1};
    Gtk::Box m_divider{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Box m_line;
    Gtk::Button m_clear;
    TabList m_loose;
    Gtk::Button m_newTab;
    Gtk::Box m_dropArea;
    sigc::signal<void()> m_newTabRequested;
};

} // namespace vimek
