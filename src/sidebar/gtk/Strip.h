#pragma once

#include "platform/Uuid.h"
#include "sidebar/gtk/Chip.h"
#include "sidebar/gtk/PinTile.h"
#include "sidebar/gtk/SpaceBar.h"
#include "sidebar/gtk/SpaceSheet.h"
#include "sidebar/gtk/StripFolder.h"
#include "sidebar/gtk/StripWidths.h"

#include <gtkmm/box.h>
#include <gtkmm/eventcontrollerscroll.h>
#include <gtkmm/button.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vimek {

class Browser;

// The window's tabs in one row above the page, for the tabs-on-top layout: room for the
// title-bar buttons, the navigation buttons, tiles of the favorites and the space's pins, a
// scrolling row with a button for each of the space's folders that holds tabs and a chip for
// each of today's tabs, then a New tab button, the compact address pill and the space bar. While the space editor is open it hangs below the strip's trailing end,
// over the page. Like the column, it shows the window model and changes it only through the
// model's operations; the root view fills the two slots and places it.
class Strip final : public Gtk::Box {
public:
    explicit Strip(Browser& browser);
    ~Strip() override;

    // The root view puts the navigation buttons here...
    Gtk::Box& navigationSlot() { return m_navSlot; }
    // ...and the compact address pill here (260 wide where the window has room).
    Gtk::Box& addressSlot() { return m_addressSlot; }
    // The New tab button asks the root view for the palette in new-tab mode.
    sigc::signal<void()>& newTabRequested() { return m_newTabRequested; }
    SpaceBar& spaceBar() { return *m_bar; }
    // The room kept at the leading end for the window's title-bar buttons (70 wide). A
    // strip inside a header bar that places the buttons itself keeps none.
    void setButtonRoom(int width);

    // For tests and screenshots.
    Chip* chip(const Uuid& tabID) const;
    // The chips in the order shown.
    std::vector<Chip*> chips();
    // The folders' buttons in the order shown.
    std::vector<StripFolder*> folders();
    const std::vector<std::unique_ptr<PinTile>>& tiles() const { return m_tiles; }
    Gtk::Button& newTabButton() { return m_newTab; }
    Gtk::ScrolledWindow& chipScroller() { return m_scroller; }
    SpaceSheet& sheet() { return m_sheet; }
    bool sheetShown() const { return m_sheetPopover.get_visible(); }
    Gtk::Popover& sheetPopover() { return m_sheetPopover; }
    // How many chips the strip has made since it was built.
    int chipsBuilt() const { return m_chipsBuilt; }

    static constexpr int height = 44;
    static constexpr int sheetWidth = 260;

private:
    void sync();
    void syncTiles();
    void syncChips();
    void syncFolders();
    void syncSheet();
    bool scrollSideways(Gtk::EventControllerScroll& wheel, double dx, double dy);
    // Once the current tab changes, scrolls its chip into the row when laid out.
    void revealCurrentChip();
    bool revealWhenLaidOut();
    // The chip, or the folder's button, that shows the tab in the row.
    Gtk::Widget* shownFor(const Uuid& tabID) const;
    // After the row changed its width the current tab is brought into sight again.
    void rowResized();

    Browser& m_browser;
    int m_chipsBuilt = 0;
    Gtk::Box m_room;
    Gtk::Box m_navSlot{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_tileBox{Gtk::Orientation::HORIZONTAL, 8};
    std::vector<std::unique_ptr<PinTile>> m_tiles;
    ChipRow m_row;
    Gtk::ScrolledWindow m_scroller;
    // The scrolled row: the folders' buttons, then the chips.
    Gtk::Box m_scrolled{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Box m_folderBox{Gtk::Orientation::HORIZONTAL, 4};
    std::vector<std::unique_ptr<StripFolder>> m_folders;
    Gtk::Box m_chipBox{Gtk::Orientation::HORIZONTAL, 4};
    std::map<Uuid, std::unique_ptr<Chip>> m_chips;
    Gtk::Button m_newTab;
    AddressSlot m_addressSlot;
    std::unique_ptr<SpaceBar> m_bar;
    Gtk::Popover m_sheetPopover;
    SpaceSheet m_sheet;
    sigc::signal<void()> m_newTabRequested;
    sigc::connection m_changed;
    std::optional<Uuid> m_revealed;
    guint m_revealTick = 0;
    sigc::connection m_rowResized;
    double m_rowPage = 0;
};

} // namespace vimek
