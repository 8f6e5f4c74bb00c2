/*
 * Lays out a sidebar column and keeps it matched to the browser model. Model changes run sync(),
 * which reuses what still fits; a change of the folded or compact setting runs build(), which
 * throws away the pages, tiles, card, sheet and bar and ends in sync(). User actions go the other
 * way, into the browser's operations or out through the column's signals. Widgets held by
 * unique_ptr are taken out of their container before they are destroyed.
 */
#include "sidebar/gtk/Column.h"

#include "model/Browser.h"

#include <sigc++/adaptors/track_obj.h>
#include "sidebar/ColumnMotion.h"
#include "sidebar/NowPlayingCardModel.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/ArchivePanel.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/SidebarStyle.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/TooltipText.h"

#include <set>

namespace vimek {

Column::Column(Browser& browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10)
    , m_browser(browser)
{
    installSidebarStyle();
    add_css_class("vimek-column");
    if (browser.isPrivate())
        add_css_class("private");
    set_margin_end(6);
    set_margin_bottom(8);

    // The empty box takes the row's spare width, at least 70 pixels, and so pushes the navigation
    // slot to the far end.
    auto* room = Gtk::make_managed<Gtk::Box>();
    room->set_size_request(70, -1);
    room->set_hexpand(true);
    m_topRow.append(*room);
    m_topRow.append(m_navSlot);
    m_topRow.set_size_request(-1, 38);

    m_search.set_child(*makeSymbolImage("magnifyingglass", 13));
    m_search.add_css_class("flat");
    m_search.add_css_class("vimek-icon-button");
    m_search.set_hexpand(true);
    setTooltip(m_search, "Search or enter address (" + shortcutLabel("⌘L") + ")");
    m_search.signal_clicked().connect([this] { m_addressRequested.emit(); });

    m_favorites.set_selection_mode(Gtk::SelectionMode::NONE);
    m_favorites.set_row_spacing(6);
    m_favorites.set_column_spacing(6);
    m_favorites.set_homogeneous(true);
    m_favorites.add_css_class("vimek-favorites");
    setAccessibleLabel(m_favorites, "Favorites");
    addTabDropTarget(m_favorites, browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onFavoritesGrid(), text);
    });

    // Each space's page scrolls by itself; the stack clips the pages as they slide.
    m_pages.set_vexpand(true);
    m_pages.set_overflow(Gtk::Overflow::HIDDEN);
    m_pages.set_transition_duration(300);
    // Every page gets the widest page's width, while the height follows the shown page, so a long
    // list elsewhere does not stretch this one.
    m_pages.set_hhomogeneous(true);
    m_pages.set_vhomogeneous(false);

    // The card comes up from the bottom of the tab list and fades as it goes.
    m_nowPlayingReveal.set_transition_type(Gtk::RevealerTransitionType::SLIDE_UP);
    m_nowPlayingReveal.set_transition_duration(300);
    // This fires at the end of a slide in either direction; only when both flags are false has the
    // card finished leaving. A card revealed again during its fade therefore stays.
    m_nowPlayingReveal.property_child_revealed().signal_changed().connect(sigc::track_obj(
        [this] {
            if (!m_nowPlayingReveal.get_reveal_child() && !m_nowPlayingReveal.get_child_revealed()) {
                m_nowPlayingReveal.unset_child();
                m_nowPlaying.reset();
                m_nowPlayingReveal.set_visible(false);
            }
        },
        *this));
    m_nowPlayingReveal.set_visible(false);

    m_sheetRevealer.set_transition_type(Gtk::RevealerTransitionType::SLIDE_UP);
    // The response is in seconds and the revealer wants milliseconds: 0.3 becomes 300. The motion
    // preference is read here once, so a later change does not alter this duration.
    m_sheetRevealer.set_transition_duration(
        static_cast<unsigned>(columnCurve(ColumnChange::EditingSpace, gtk::motionPreference()).response * 1000));

    // The sheet's place goes with it once it has slid away, so that nothing of the closed
    // sheet stays in the column for the keyboard or a screen reader to find.
    m_sheetRevealer.property_child_revealed().signal_changed().connect(sigc::track_obj(
        [this] {
            if (!m_sheetRevealer.get_reveal_child() && !m_sheetRevealer.get_child_revealed())
                m_sheetRevealer.set_visible(false);
        },
        *this));

    m_swipe = std::make_unique<SpaceSwipeCatcher>(*this, [this](int step) { m_browser.stepSpace(step); });
    // sigc::track_obj ties these lambdas to the column, so a signal sent after the column is
    // destroyed does not reach them.
    m_changed = browser.signalChanged().connect(sigc::track_obj([this] { sync(); }, *this));
    m_foldedChanged = browser.settings().changed("folded").connect(sigc::track_obj([this] { build(); }, *this));
    m_compactChanged = browser.settings().changed("compactMode").connect(sigc::track_obj([this] { build(); }, *this));
    // The selected row's surface is drawn in the window's material.
    m_materialChanged = browser.settings().changed("material").connect(sigc::track_obj(
        [this] {
            for (auto& [id, page] : m_pageBySpace)
                page->redrawRows();
        },
        *this));
    build();
}

Column::~Column() = default;

// Null for a space that has not been active since the last build(), as sync() makes a page only
// when its space is shown.
SpaceTabs* Column::page(const Uuid& spaceID) const
{
    auto it = m_pageBySpace.find(spaceID);
    return it == m_pageBySpace.end() ? nullptr : it->second.get();
}

SpaceTabs* Column::activePage() const { return page(m_browser.activeSpaceID()); }

// Starts over for the current settings, since the pages, card and bar take their fold state when
// they are made. Pointers got earlier from page(), sheet() or spaceBar() end here.
void Column::build()
{
    m_folded = m_browser.settings().boolValue("folded", false) ? Folded::Yes : Folded::No;
    m_compact = m_browser.settings().boolValue("compactMode", false);
    while (auto* child = get_first_child())
        remove(*child);
    for (auto& [id, page] : m_pageBySpace)
        m_pages.remove(*page);
    m_pageBySpace.clear();
    while (auto* child = m_favorites.get_first_child())
        m_favorites.remove(*child);
    m_tiles.clear();
    m_sheetRevealer.unset_child();
    m_sheet.reset();
    m_nowPlayingReveal.unset_child();
    m_nowPlaying.reset();
    m_nowPlayingReveal.set_reveal_child(false);
    m_nowPlayingReveal.set_visible(false);
    m_bar.reset();
    if (m_folded == Folded::Yes)
        add_css_class("folded");
    else
        remove_css_class("folded");
    // Folded, the start margin equals the end margin of 6, which centres the content.
    set_margin_start(m_folded == Folded::Yes ? 6 : 10);

    append(m_topRow);
    m_navSlot.set_visible(m_folded == Folded::No && !m_compact);
    if (!m_compact)
        append(m_folded == Folded::Yes ? static_cast<Gtk::Widget&>(m_search) : m_addressSlot);
    m_favorites.set_max_children_per_line(m_folded == Folded::Yes ? 1 : 8);
    m_favorites.set_min_children_per_line(1);
    append(m_favorites);
    append(m_pages);
    append(m_nowPlayingReveal);
    // The space's sheet is made when the user first edits a space.
    append(m_sheetRevealer);
    m_bar = std::make_unique<SpaceBar>(m_browser, m_folded == Folded::Yes ? BarOrientation::Vertical : BarOrientation::Horizontal);
    m_bar->setArchivePanelFactory([this] { return Gtk::make_managed<ArchivePanel>(m_browser); });
    append(*m_bar);
    sync();
}

void Column::syncFavorites()
{
    auto favorites = m_browser.favoriteTabs();
    bool same = favorites.size() == m_tiles.size();
    // Tiles match by tab address and position: with tiles A, B and favorites B, A, the sizes agree
    // but index 0 differs, so the grid is made again.
    for (size_t i = 0; same && i < favorites.size(); ++i)
        same = &m_tiles[i]->tab() == favorites[i];
    if (same) {
        for (auto& tile : m_tiles)
            tile->update();
    } else {
        // Favorites are few; when their set or order changes the tiles are made again.
        while (auto* child = m_favorites.get_first_child())
            m_favorites.remove(*child);
        m_tiles.clear();
        for (Tab* t : favorites) {
            m_tiles.push_back(std::make_unique<PinTile>(m_browser, *t, 44));
            m_favorites.append(*m_tiles.back());
        }
    }
    // An empty grid is hidden, so it takes neither height nor the column's spacing.
    m_favorites.set_visible(!favorites.empty());
}

void Column::syncNowPlaying()
{
    // The old card is checked below through the id saved with it, so its tab's address is compared
    // but the tab itself is not read.
    Tab* playing = nowPlayingCardTab(m_browser);
    // A card whose tab has closed goes at once: it must not draw the tab while it fades.
    if (m_nowPlaying && m_browser.tab(m_nowPlayingID) != &m_nowPlaying->tab()) {
        m_nowPlayingReveal.unset_child();
        m_nowPlaying.reset();
        m_nowPlayingReveal.set_reveal_child(false);
        m_nowPlayingReveal.set_visible(false);
    }
    if (!playing) {
        // This only starts the slide; the handler set in the constructor destroys the card when it
        // ends.
        m_nowPlayingReveal.set_reveal_child(false);
        return;
    }
    if (!m_nowPlaying || &m_nowPlaying->tab() != playing) {
        m_nowPlayingReveal.unset_child();
        m_nowPlaying = std::make_unique<NowPlayingCard>(m_browser, *playing, m_folded);
        m_nowPlayingID = playing->id();
        m_nowPlayingReveal.set_child(*m_nowPlaying);
    } else {
        m_nowPlaying->update();
    }
    // Visible comes first: a revealer that is not mapped jumps to its end state without sliding.
    m_nowPlayingReveal.set_visible(true);
    m_nowPlayingReveal.set_reveal_child(true);
}

void Column::sync()
{
    syncFavorites();
    std::set<Uuid> spaces;
    for (const Space& s : m_browser.spaces())
        spaces.insert(s.id);
    // erase() returns the next iterator, so the loop steps on by itself only for pages that stay.
    for (auto it = m_pageBySpace.begin(); it != m_pageBySpace.end();) {
        if (!spaces.contains(it->first)) {
            m_pages.remove(*it->second);
            it = m_pageBySpace.erase(it);
        } else {
            it->second->sync();
            ++it;
        }
    }
    const Uuid& active = m_browser.activeSpaceID();
    // For a space shown for the first time operator[] leaves an empty pointer, filled just below.
    // The reference stays good, as a map does not move its entries.
    auto& page = m_pageBySpace[active];
    if (!page) {
        page = std::make_unique<SpaceTabs>(m_browser, active, m_folded);
        page->newTabRequested().connect([this] { m_newTabRequested.emit(); });
        m_pages.add(*page, active.string());
    }
    if (m_pages.get_visible_child() != page.get()) {
        bool animate = m_pages.get_visible_child() != nullptr;
        // A step above 0 brings the new page in from the right; 0 or a negative step brings it in
        // from the left.
        m_pages.set_transition_type(!animate ? Gtk::StackTransitionType::NONE
                : m_browser.spaceStepDirection() > 0 ? Gtk::StackTransitionType::SLIDE_LEFT
                                                     : Gtk::StackTransitionType::SLIDE_RIGHT);
        m_pages.set_visible_child(*page);
    }
    // Only the shown space's list is read: the other spaces' lists, each with its own New
    // tab button, wait off screen in the stack.
    for (auto& [space, list] : m_pageBySpace)
        if (list)
            gtk_accessible_update_state(GTK_ACCESSIBLE(list->gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, list.get() != page.get(), -1);
    syncNowPlaying();
    bool editing = m_browser.editingSpace() && m_folded == Folded::No;
    // Once made, the sheet is kept after closing and reused until the next build().
    if (editing && !m_sheet) {
        m_sheet = std::make_unique<SpaceSheet>(m_browser);
        m_sheetRevealer.set_child(*m_sheet);
    }
    m_sheetRevealer.set_reveal_child(editing);
    // While the sheet slides away its child still counts as revealed, so the revealer stays
    // visible until the handler in the constructor hides it.
    m_sheetRevealer.set_visible(editing || m_sheetRevealer.get_child_revealed());
    if (editing)
        m_sheet->update();
    m_bar->sync();
}

} // namespace vimek
