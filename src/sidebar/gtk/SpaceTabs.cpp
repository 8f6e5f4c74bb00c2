/*
 * Builds the page of one space as a vertical box and keeps it matched to the browser's tabs.
 * sync() does the matching: it reads the lists, notes where rows stand, reuses or makes rows for
 * pinned and foldered tabs, drops those that left, places the rest, passes today's tabs to the
 * list view and starts the slides. The maps own the rows and folder rows while the boxes only show
 * them, so a widget leaves its box before its map entry goes. Drops and the Clear button act on
 * the browser, not on the rows; the page follows at the next sync().
 */
#include "sidebar/gtk/SpaceTabs.h"

#include "model/Browser.h"
#include "sidebar/SpaceLists.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "ui/gtk/TooltipText.h"

#include <gtkmm/label.h>

#include <set>

namespace vimek {

SpaceTabs::SpaceTabs(Browser& browser, const Uuid& spaceID, Folded folded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 1)
    , m_browser(browser)
    , m_spaceID(spaceID)
    , m_folded(folded)
    , m_loose(browser, folded, "Tabs")
{
    add_css_class("vimek-space-tabs");
    m_scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // As tall as what it holds while there is room; it scrolls once there is not.
    m_scroller.set_propagate_natural_height(true);
    m_scroller.set_overflow(Gtk::Overflow::HIDDEN);
    m_scroller.set_child(m_loose);
    append(m_scroller);

    auto* newLabel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
    newLabel->append(*makeSymbolImage("plus", 12));
    if (folded == Folded::No) {
        auto* text = Gtk::make_managed<Gtk::Label>("New Tab");
        text->set_xalign(0);
        newLabel->append(*text);
    }
    // A folded page has no text beside the plus, so the icon is centred and needs no start margin.
    newLabel->set_halign(folded == Folded::Yes ? Gtk::Align::CENTER : Gtk::Align::START);
    newLabel->set_margin_start(folded == Folded::Yes ? 0 : 11);
    m_newTab.set_child(*newLabel);
    m_newTab.add_css_class("flat");
    m_newTab.add_css_class("vimek-press");
    m_newTab.add_css_class("vimek-new-tab");
    m_newTab.set_size_request(-1, 32);
    setTooltip(m_newTab, "New tab (" + shortcutLabel("⌘T") + ")");
    setAccessibleLabel(m_newTab, "New tab");
    m_newTab.signal_clicked().connect([this] { m_newTabRequested.emit(); });
    append(m_newTab);

    // The box has no children, so the 40 pixel minimum height is what guarantees room for a drop.
    m_dropArea.set_size_request(-1, 40);
    m_dropArea.add_css_class("vimek-drop-area");
    addTabDropTarget(m_dropArea, browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onClearArea(), text);
    });
    append(m_dropArea);
    // Fills the page at once. This first call has no earlier order to compare with, so nothing
    // slides.
    sync();
}

SpaceTabs::~SpaceTabs() = default;

SpaceTabs::Top::Top(Browser& browser)
    : pinned(browser, "Pinned tabs")
{
}

SpaceTabs::Top& SpaceTabs::top()
{
    // Made once and then kept. Later calls return the same object, so the handlers below are
    // connected only once.
    if (m_top)
        return *m_top;
    m_top = std::make_unique<Top>(m_browser);
    Top& t = *m_top;
    t.scroller.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    t.scroller.set_propagate_natural_height(true);
    t.scroller.set_overflow(Gtk::Overflow::HIDDEN);
    t.scroller.set_child(t.box);
    t.box.append(t.pinned);
    addTabDropTarget(t.pinned, m_browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onPinnedBlock(), text);
    });
    t.box.append(t.folders);

    const bool folded = m_folded == Folded::Yes;
    t.divider.add_css_class("vimek-today-divider");
    t.divider.set_size_request(-1, 24);
    t.divider.set_margin_start(folded ? 4 : 8);
    t.divider.set_margin_end(folded ? 4 : 8);
    t.line.add_css_class("vimek-divider-line");
    t.line.set_hexpand(true);
    t.line.set_valign(Gtk::Align::CENTER);
    t.line.set_size_request(-1, 1);
    t.divider.append(t.line);
    auto* clearLabel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 3);
    clearLabel->append(*makeSymbolImage("arrow.down", 9));
    clearLabel->append(*Gtk::make_managed<Gtk::Label>("Clear"));
    t.clear.set_child(*clearLabel);
    t.clear.add_css_class("flat");
    t.clear.add_css_class("vimek-press");
    t.clear.add_css_class("vimek-clear");
    t.clear.set_valign(Gtk::Align::CENTER);
    setTooltip(t.clear, "Archive today's tabs (" + shortcutLabel("⇧⌘K") + "). Undo or " + shortcutLabel("⇧⌘A")
        + " brings them back.");
    setAccessibleLabel(t.clear, "Clear today's tabs");
    t.clear.signal_clicked().connect([this] { m_browser.archiveTabs(); });
    t.clear.set_visible(false);
    t.divider.append(t.clear);
    // The drop's target is worked out inside the handler, from the browser as it stands at the
    // drop, not as it stood when the divider was made.
    addTabDropTarget(t.divider, m_browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onTodayDivider(m_browser), text);
    });
    t.box.append(t.divider);
    // Made hidden; the page shows it once it holds a pin or a folder.
    t.pinned.set_visible(false);
    t.divider.set_visible(false);
    t.scroller.set_visible(false);
    // The constructor has already appended today's list, the New Tab button and the drop area, so
    // this block has to go in at the front to stand above them.
    prepend(t.scroller);
    return t;
}

TabRow* SpaceTabs::row(const Uuid& tabID) const
{
    // Pinned and foldered tabs have their rows in m_rows. Any other id is looked up in today's
    // list, which may have no row for it.
    auto it = m_rows.find(tabID);
    return it == m_rows.end() ? m_loose.row(tabID) : it->second.get();
}

FolderRow* SpaceTabs::folderRow(const Uuid& folderID) const
{
    auto it = m_folders.find(folderID);
    return it == m_folders.end() ? nullptr : it->second.get();
}

TabRow& SpaceTabs::rowFor(Tab& tab)
{
    auto& slot = m_rows[tab.id()];
    // The id alone is not enough: a row is bound to one Tab object, so if another object now
    // carries the same id the row is made anew. The old one is detached first, because assigning
    // the slot destroys it.
    if (!slot || &slot->tab() != &tab) {
        if (slot)
            TabList::detach(*slot);
        slot = std::make_unique<TabRow>(m_browser, tab, m_folded);
        ++m_rowsBuilt;
    } else {
        slot->syncWithWindow();
    }
    return *slot;
}

// Brings the box's children into the given order with few moves. With children A, B, C and the
// order C, A, B, only C is moved; A and B then already follow the right sibling. Children missing
// from the order are not removed, so the caller takes them out beforehand. A widget coming from
// elsewhere must have a Gtk::Box as parent, since the cast is unchecked.
void SpaceTabs::place(Gtk::Box& box, const std::vector<Gtk::Widget*>& order)
{
    Gtk::Widget* previous = nullptr;
    for (Gtk::Widget* w : order) {
        if (w->get_parent() != &box) {
            if (auto* parent = w->get_parent())
                static_cast<Gtk::Box*>(parent)->remove(*w);
            gtk_box_insert_child_after(box.gobj(), w->gobj(), previous ? previous->gobj() : nullptr);
        } else if (w->get_prev_sibling() != previous) {
            gtk_box_reorder_child_after(box.gobj(), w->gobj(), previous ? previous->gobj() : nullptr);
        }
        previous = w;
    }
}

void SpaceTabs::redrawRows()
{
    for (auto& [id, row] : m_rows)
        row->queue_draw();
    m_loose.forEachRow([](TabRow& row) { row.queue_draw(); });
}

void SpaceTabs::noteMoves(std::vector<Uuid> order, std::vector<bool> pins)
{
    // The rows slide to their new places when the order of the tabs or their pins changed;
    // any other change (a title, a folder opened) moves nothing by itself.
    std::optional<ColumnChange> change;
    // Order is tested first, so it wins when both changed. Pins are compared by position, which is
    // sound only because the order is equal by then: pins 1,0,0 becoming 1,1,0 means the second
    // tab was pinned.
    if (m_seenOrder && order != *m_seenOrder)
        change = ColumnChange::TabOrder;
    else if (m_seenPins && pins != *m_seenPins)
        change = ColumnChange::PinnedFlags;
    m_seenOrder = std::move(order);
    m_seenPins = std::move(pins);
    // Cleared even when nothing moved, so no slide can start from an outdated place.
    m_origins.clear();
    if (!change)
        return;
    m_originChange = *change;
    auto note = [this](TabRow& row) {
        // A row that reports no position is left out and will not slide.
        if (auto y = row.shownAt(*this))
            m_origins[row.tabID()] = *y;
    };
    for (auto& [id, row] : m_rows)
        note(*row);
    m_loose.forEachRow(note);
}

void SpaceTabs::startSlides()
{
    // Rows are looked up again by id, because the tab may have a different row now than when its
    // place was noted. Tabs without a row on this page are skipped.
    for (const auto& [id, y] : m_origins)
        if (TabRow* r = row(id))
            r->slideFrom(*this, y, m_originChange);
    m_origins.clear();
}

void SpaceTabs::sync()
{
    // The window's order and pins are read in the same pass over its tabs as the lists: a
    // window of thousands of tabs is read once for the page, not once for each.
    std::vector<Uuid> order;
    std::vector<bool> pins;
    order.reserve(m_browser.tabs().size());
    pins.reserve(m_browser.tabs().size());
    auto lists = spaceLists(m_browser, m_spaceID, [&](const Tab& t) {
        order.push_back(t.id());
        pins.push_back(t.record().pinned);
    });
    // Has to come before any row is made, moved or removed, as it measures the rows where they
    // stand now.
    noteMoves(std::move(order), std::move(pins));
    std::set<Uuid> keep;
    std::vector<TabRow*> pinned;
    for (Tab* t : lists.pinned) {
        // The pointer stays good while more rows are added, since each row is held by its own
        // unique_ptr.
        pinned.push_back(&rowFor(*t));
        keep.insert(t->id());
    }

    const Space* space = nullptr;
    for (const Space& s : m_browser.spaces())
        if (s.id == m_spaceID)
            space = &s;
    std::set<Uuid> keepFolders;
    std::vector<Gtk::Widget*> folders;
    for (auto& [folderID, tabs] : lists.folders) {
        const TabFolder* stored = space ? space->folder(folderID) : nullptr;
        // A folder the space does not store, or any folder when the space itself was not found, is
        // skipped. It stays out of keepFolders, so a row it had earlier is removed below.
        if (!stored)
            continue;
        auto& slot = m_folders[folderID];
        if (!slot)
            slot = std::make_unique<FolderRow>(m_browser, m_spaceID, *stored, m_folded);
        else
            slot->update(*stored);
        std::vector<TabRow*> inside;
        for (Tab* t : tabs) {
            inside.push_back(&rowFor(*t));
            keep.insert(t->id());
        }
        slot->contents().place(inside);
        folders.push_back(slot.get());
        keepFolders.insert(folderID);
    }
    // Rows and folders that left the page go before the others are placed, so a row that
    // moves into a folder is never in two boxes.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        // This also catches a tab that moved to today's list: its row here is dropped, and the
        // list view shows the tab with a row of its own.
        if (!keep.contains(it->first)) {
            TabList::detach(*it->second);
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (!keepFolders.contains(it->first)) {
            // Its rows belong to the page, not to the folder: take them out first.
            it->second->contents().place({});
            // A folder row dropped here was placed by an earlier sync(). It must leave the box
            // before the erase destroys it.
            if (m_top)
                m_top->folders.remove(*it->second);
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
    // Without pins or folders the upper block is not made at all. Once it exists this branch runs
    // each time, so that it is emptied and hidden when the last pin or folder goes.
    if (m_top || !pinned.empty() || !folders.empty()) {
        Top& t = top();
        t.pinned.place(pinned);
        place(t.folders, folders);
        t.pinned.set_visible(!pinned.empty());
        t.divider.set_visible(!pinned.empty() || !folders.empty());
        t.scroller.set_visible(!pinned.empty() || !folders.empty());
        // Clear shows only on an unfolded page with tabs in today's list. With one pin and no such
        // tabs, the divider stands without it.
        t.clear.set_visible(m_folded == Folded::No && !lists.loose.empty());
    }
    m_loose.show(lists.loose);
    // Comes last, when pinned, foldered and today's rows have all been given their new places.
    startSlides();
}

} // namespace vimek
