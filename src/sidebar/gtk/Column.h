#pragma once

#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/NowPlayingCard.h"
#include "sidebar/gtk/PinTile.h"
#include "sidebar/gtk/SpaceBar.h"
#include "sidebar/gtk/SpaceSheet.h"
#include "sidebar/gtk/SpaceSwipeCatcher.h"
#include "sidebar/gtk/SpaceTabs.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/revealer.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include <map>
#include <memory>
#include <vector>

namespace vimek {

class Browser;

// The sidebar column of a window in the side layout: a top row for the navigation buttons,
// the address element, the favorites grid, the active space's page, the space editor and
// the space bar. It shows the window model as it changes and changes it only through the
// model's operations. The root view gives it its width and fills its two slots.
class Column final : public Gtk::Box {
public:
    explicit Column(Browser& browser);
    ~Column() override;

    // The root view puts the navigation buttons here (not shown when folded or compact)...
    Gtk::Box& navigationSlot() { return m_navSlot; }
    // ...and the address pill here (hidden when compact; the search button stands in for
    // it when folded).
    Gtk::Box& addressSlot() { return m_addressSlot; }

    // The folded search button, the New Tab row and the column menu ask the root view.
    sigc::signal<void()>& addressRequested() { return m_addressRequested; }
    sigc::signal<void()>& newTabRequested() { return m_newTabRequested; }
    SpaceBar& spaceBar() { return *m_bar; }

    // For tests and the benchmark.
    SpaceTabs* page(const Uuid& spaceID) const;
    SpaceTabs* activePage() const;
    SpaceSheet* sheet() const { return m_sheet.get(); }
    bool sheetShown() const { return m_sheetRevealer.get_reveal_child(); }
    const std::vector<std::unique_ptr<PinTile>>& favoriteTiles() const { return m_tiles; }
    SpaceSwipeCatcher& swipe() { return *m_swipe; }
    Folded folded() const { return m_folded; }
    // The card of the tab that plays sound while the user is elsewhere; null when none shows.
    NowPlayingCard* nowPlayingCard() const { return m_nowPlayingReveal.get_reveal_child() ? m_nowPlaying.get() : nullptr; }

private:
    void build();
    void sync();
    void syncFavorites();
    void syncNowPlaying();

    Browser& m_browser;
    Folded m_folded = Folded::No;
    bool m_compact = false;
    Gtk::Box m_topRow{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_navSlot{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_addressSlot{Gtk::Orientation::HORIZONTAL};
    Gtk::Button m_search;
    Gtk::FlowBox m_favorites;
    std::vector<std::unique_ptr<PinTile>> m_tiles;
    Gtk::Stack m_pages;
    std::map<Uuid, std::unique_ptr<SpaceTabs>> m_pageBySpace;
    Gtk::Revealer m_nowPlayingReveal;
    std::unique_ptr<NowPlayingCard> m_nowPlaying;
    Uuid m_nowPlayingID;
    Gtk::Revealer m_sheetRevealer;
    std::unique_ptr<SpaceSheet> m_sheet;
    std::unique_ptr<SpaceBar> m_bar;
    std::unique_ptr<SpaceSwipeCatcher> m_swipe;
    sigc::signal<void()> m_addressRequested;
    sigc::signal<void()> m_newTabRequested;
    sigc::connection m_changed;
    sigc::connection m_foldedChanged;
    sigc::connection m_compactChanged;
    sigc::connection m_materialChanged;
};

} // namespace vimek
