#include "sidebar/gtk/Strip.h"

#include "model/Browser.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/SpaceLists.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/SidebarStyle.h"
#include "ui/gtk/TooltipText.h"

#include <gtkmm/eventcontrollerscroll.h>
#include <sigc++/adaptors/track_obj.h>

#include <algorithm>
#include <cmath>

#include <set>

namespace vimek {

namespace {

constexpr int tileWidth = 36;
constexpr int tileHeight = 30;
// The editor hangs this far in from the strip's trailing end.
constexpr int sheetInset = 10;

} // namespace

Strip::Strip(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8)
    , m_browser(browser)
    , m_sheet(browser)
{
    installSidebarStyle();
    add_css_class("vimek-strip");
    if (browser.isPrivate())
        add_css_class("private");
    set_size_request(-1, height);
    set_margin_end(8);

    // Room for the window's title-bar buttons.
    m_room.set_size_request(70, -1);
    append(m_room);
    m_navSlot.set_valign(Gtk::Align::CENTER);
    append(m_navSlot);
    m_tileBox.set_valign(Gtk::Align::CENTER);
    append(m_tileBox);

    // The chips keep their width; the row scrolls sideways when they do not fit, and shows
    // no scroll bar for it. The row asks for the chips' whole width, so the New tab button
    // follows the last chip while they fit and stays at the row's end when they do not. In
    // a narrow window it keeps room for the start of a chip.
    m_scroller.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    m_scroller.set_hexpand(false);
    m_scroller.set_size_request(stripWidths::leastChipRoom, -1);
    m_scroller.set_propagate_natural_width(true);
    m_scroller.set_valign(Gtk::Align::CENTER);
    m_scroller.set_propagate_natural_height(true);
    m_chipBox.set_valign(Gtk::Align::CENTER);
    m_folderBox.set_valign(Gtk::Align::CENTER);
    m_scrolled.set_valign(Gtk::Align::CENTER);
    m_scrolled.append(m_folderBox);
    m_scrolled.append(m_chipBox);
    m_scroller.set_child(m_scrolled);
    // A window made narrower or wider brings the current tab back into sight: the row had
    // kept its place, which the narrower row no longer showed.
    m_rowResized = m_scroller.get_hadjustment()->signal_changed().connect([this] { rowResized(); });
    // A mouse wheel turns the row sideways.
    auto wheel = Gtk::EventControllerScroll::create();
    wheel->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    wheel->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    wheel->signal_scroll().connect(
        [this, wheel = wheel.get()](double dx, double dy) { return scrollSideways(*wheel, dx, dy); }, false);
    m_scroller.add_controller(wheel);
    m_row.append(m_scroller);
    m_newTab.set_child(*makeSymbolImage("plus", 13));
    m_newTab.add_css_class("flat");
    m_newTab.add_css_class("vimek-icon-button");
    m_newTab.set_valign(Gtk::Align::CENTER);
    setTooltip(m_newTab, "New tab (" + shortcutLabel("⌘T") + ")");
    setAccessibleLabel(m_newTab, "New tab");
    m_newTab.signal_clicked().connect([this] { m_newTabRequested.emit(); });
    m_row.append(m_newTab);
    m_row.set_hexpand(true);
    append(m_row);

    // The pill is 260 wide whatever it holds where there is room (the slot measures it so);
    // the chips take the strip's spare room.
    m_addressSlot.set_hexpand(false);
    m_addressSlot.set_valign(Gtk::Align::CENTER);
    append(m_addressSlot);

    m_bar = std::make_unique<SpaceBar>(browser, BarOrientation::Horizontal);
    // Kept at its ideal size: the bar's own spacer must not take the strip's room.
    m_bar->set_hexpand(false);
    m_bar->set_valign(Gtk::Align::CENTER);
    append(*m_bar);

    // The editor is drawn over the page below the strip, so it lives in a popover of its
    // own; it stays open while the user works in the window and closes with Done.
    m_sheetPopover.set_parent(*this);
    m_sheetPopover.set_autohide(false);
    m_sheetPopover.set_has_arrow(false);
    m_sheetPopover.set_position(Gtk::PositionType::BOTTOM);
    m_sheetPopover.add_css_class("vimek-sheet-popover");
    m_sheet.set_size_request(sheetWidth, -1);
    m_sheetPopover.set_child(m_sheet);

    m_changed = browser.signalChanged().connect(sigc::track_obj([this] { sync(); }, *this));
    signal_map().connect([this] { syncSheet(); });
    sync();
}

void Strip::setButtonRoom(int width)
{
    m_room.set_size_request(width, -1);
    m_room.set_visible(width > 0);
}

Strip::~Strip()
{
    m_rowResized.disconnect();
    if (m_revealTick)
        remove_tick_callback(m_revealTick);
    m_sheetPopover.unparent();
}

Chip* Strip::chip(const Uuid& tabID) const
{
    auto it = m_chips.find(tabID);
    return it == m_chips.end() ? nullptr : it->second.get();
}

std::vector<Chip*> Strip::chips()
{
    std::vector<Chip*> shown;
    for (auto* w = m_chipBox.get_first_child(); w; w = w->get_next_sibling())
        if (auto* c = dynamic_cast<Chip*>(w))
            shown.push_back(c);
    return shown;
}

std::vector<StripFolder*> Strip::folders()
{
    std::vector<StripFolder*> shown;
    for (auto& f : m_folders)
        shown.push_back(f.get());
    return shown;
}

void Strip::syncTiles()
{
    std::vector<Tab*> tabs = m_browser.favoriteTabs();
    for (Tab* t : m_browser.pinnedTabs())
        tabs.push_back(t);
    bool same = tabs.size() == m_tiles.size();
    for (size_t i = 0; same && i < tabs.size(); ++i)
        same = &m_tiles[i]->tab() == tabs[i];
    if (same) {
        for (auto& tile : m_tiles)
            tile->update();
    } else {
        // Tiles are few; when their set or order changes they are made again.
        while (auto* child = m_tileBox.get_first_child())
            m_tileBox.remove(*child);
        m_tiles.clear();
        for (Tab* t : tabs) {
            auto tile = std::make_unique<PinTile>(m_browser, *t, tileHeight);
            tile->set_size_request(tileWidth, tileHeight);
            tile->set_hexpand(false);
            m_tileBox.append(*tile);
            m_tiles.push_back(std::move(tile));
        }
    }
    m_tileBox.set_visible(!tabs.empty());
}

void Strip::syncChips()
{
    std::set<Uuid> keep;
    Gtk::Widget* previous = nullptr;
    for (Tab* t : m_browser.sidebarTabs()) {
        auto& slot = m_chips[t->id()];
        if (!slot || &slot->tab() != t) {
            if (slot)
                m_chipBox.remove(*slot);
            slot = std::make_unique<Chip>(m_browser, *t);
            ++m_chipsBuilt;
        } else {
            slot->update();
        }
        // Chips are moved, not made again, so one keeps its hover while others change.
        if (slot->get_parent() != &m_chipBox)
            gtk_box_insert_child_after(m_chipBox.gobj(), GTK_WIDGET(slot->gobj()), previous ? previous->gobj() : nullptr);
        else if (slot->get_prev_sibling() != previous)
            gtk_box_reorder_child_after(m_chipBox.gobj(), GTK_WIDGET(slot->gobj()), previous ? previous->gobj() : nullptr);
        previous = slot.get();
        keep.insert(t->id());
    }
    for (auto it = m_chips.begin(); it != m_chips.end();) {
        if (!keep.contains(it->first)) {
            m_chipBox.remove(*it->second);
            it = m_chips.erase(it);
        } else {
            ++it;
        }
    }
    m_scroller.set_visible(previous != nullptr || !m_folders.empty());
}

void Strip::syncFolders()
{
    // The folders that hold tabs, in the column's order; an empty folder has nothing to
    // reach and stays in the column.
    SpaceLists lists = spaceLists(m_browser, m_browser.activeSpaceID());
    std::vector<TabFolder> stored = m_browser.activeFolders();
    std::vector<std::pair<const TabFolder*, const std::vector<Tab*>*>> shown;
    for (const TabFolder& folder : stored)
        for (const auto& [id, tabs] : lists.folders)
            if (id == folder.id && !tabs.empty())
                shown.emplace_back(&folder, &tabs);
    bool same = shown.size() == m_folders.size();
    for (size_t i = 0; same && i < shown.size(); ++i)
        same = m_folders[i]->folderID() == shown[i].first->id;
    if (!same) {
        // Folders are few; when their set or order changes their buttons are made again.
        while (auto* child = m_folderBox.get_first_child())
            m_folderBox.remove(*child);
        m_folders.clear();
        for (const auto& [folder, tabs] : shown) {
            m_folders.push_back(std::make_unique<StripFolder>(m_browser, *folder));
            m_folderBox.append(*m_folders.back());
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        m_folders[i]->update(*shown[i].first, *shown[i].second);
    m_folderBox.set_visible(!m_folders.empty());
}

bool Strip::scrollSideways(Gtk::EventControllerScroll& wheel, double dx, double dy)
{
    if (dy == 0 || std::abs(dx) > std::abs(dy))
        return false;
    auto adjustment = m_scroller.get_hadjustment();
    // A wheel's click moves the row as far as the toolkit scrolls a list of that size; a
    // touchpad's deltas are already distances.
    double step = wheel.get_unit() == Gdk::ScrollUnit::WHEEL ? std::pow(adjustment->get_page_size(), 2.0 / 3.0) : 1.0;
    double most = adjustment->get_upper() - adjustment->get_page_size();
    adjustment->set_value(std::clamp(adjustment->get_value() + dy * step, adjustment->get_lower(), std::max(0.0, most)));
    return true;
}

void Strip::revealCurrentChip()
{
    Tab* current = m_browser.activeTab();
    std::optional<Uuid> id = current ? std::optional(current->id()) : std::nullopt;
    if (id == m_revealed)
        return;
    m_revealed = id;
    if (!m_revealTick && id)
        m_revealTick = add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) { return revealWhenLaidOut(); });
}

Gtk::Widget* Strip::shownFor(const Uuid& tabID) const
{
    if (Chip* c = chip(tabID))
        return c;
    for (const auto& f : m_folders)
        if (f->holds(tabID))
            return f.get();
    return nullptr;
}

void Strip::rowResized()
{
    double page = m_scroller.get_hadjustment()->get_page_size();
    if (page == m_rowPage)
        return;
    m_rowPage = page;
    m_revealed.reset();
    revealCurrentChip();
}

bool Strip::revealWhenLaidOut()
{
    Gtk::Widget* shown = m_revealed ? shownFor(*m_revealed) : nullptr;
    if (!shown) {
        m_revealTick = 0;
        return false;
    }
    graphene_rect_t bounds;
    if (shown->get_width() == 0 || !gtk_widget_compute_bounds(GTK_WIDGET(shown->gobj()), GTK_WIDGET(m_scrolled.gobj()), &bounds))
        return true;
    // The current tab's chip (or its folder's button) stands whole in the row: scrolled to
    // from either side. One wider than the row shows from its start, where its title begins.
    auto adjustment = m_scroller.get_hadjustment();
    double left = bounds.origin.x, right = left + bounds.size.width;
    double value = adjustment->get_value(), page = adjustment->get_page_size();
    if (left < value || right - left > page)
        adjustment->set_value(left);
    else if (right > value + page)
        adjustment->set_value(right - page);
    m_revealTick = 0;
    return false;
}

void Strip::syncSheet()
{
    bool editing = m_browser.editingSpace();
    if (editing) {
        m_sheet.update();
        if (get_mapped() && !m_sheetPopover.get_visible()) {
            int w = get_width();
            int x = std::max(0, w - sheetInset - sheetWidth);
            m_sheetPopover.set_pointing_to(Gdk::Rectangle(x, get_height(), sheetWidth, 1));
            m_sheetPopover.popup();
        }
    } else if (m_sheetPopover.get_visible()) {
        m_sheetPopover.popdown();
    }
}

void Strip::sync()
{
    syncTiles();
    syncFolders();
    syncChips();
    revealCurrentChip();
    m_bar->sync();
    syncSheet();
}

} // namespace vimek
