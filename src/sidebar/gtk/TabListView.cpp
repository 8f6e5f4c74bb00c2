#include "sidebar/gtk/TabListView.h"

#include "model/Browser.h"
#include "sidebar/gtk/TabRow.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/listitem.h>
#include <gtkmm/stringobject.h>

#include <algorithm>
#include <limits>

namespace vimek {

TabListView::TabListView(Browser& browser, Folded folded, const std::string& label)
    : m_browser(browser)
    , m_folded(folded)
    , m_ids(Gtk::StringList::create({}))
    , m_selection(Gtk::SingleSelection::create(m_ids))
    , m_factory(Gtk::SignalListItemFactory::create())
    , m_pointer(*this, browser, [this](const TabRow& shown) { return row(shown.tabID()) == &shown; })
{
    add_css_class("vimek-tab-list");
    // The list follows the window's current tab; it never picks one of its own accord.
    m_selection->set_autoselect(false);
    m_selection->set_can_unselect(true);
    m_bindings = m_factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { bindItem(item); });
    m_unbindings
        = m_factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { unbindItem(item); });
    m_teardowns
        = m_factory->signal_teardown().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) { releaseItem(item); });
    set_factory(m_factory);
    set_model(m_selection);
    // A single click is the row's own business (it selects, or starts a rename on the second
    // click); activating an item does nothing more.
    set_single_click_activate(false);
    setAccessibleLabel(*this, label);
    m_selection->signal_selection_changed().connect([this](guint, guint) { selectionChanged(); });
    // Only the first frame waits for a screenful: a list that is on screen takes a new tab
    // at once.
    signal_map().connect([this] { m_fill.takeAllOnceFilled(); });
}

TabListView::~TabListView()
{
    // The items go while this list is whole: GTK would unbind them later, after the members
    // their rows are tracked in are gone.
    set_model({});
    m_bindings.disconnect();
    m_unbindings.disconnect();
    m_teardowns.disconnect();
    m_bound.clear();
}

namespace {

// An item of a list view selects on the press and claims the click, which would take it
// from the row inside: the row selects when the click completes, renames on a double-click
// and leaves a press on its buttons to them, and a drag starts from it. So the item's own
// click handling is turned off; the keyboard and assistive tools still select through the
// list.
void leaveClicksToTheRow(Gtk::Widget* item)
{
    static const GQuark done = g_quark_from_static_string("vimek-clicks-left-to-row");
    if (!item || g_object_get_qdata(G_OBJECT(item->gobj()), done))
        return;
    g_object_set_qdata(G_OBJECT(item->gobj()), done, GINT_TO_POINTER(1));
    GListModel* controllers = gtk_widget_observe_controllers(item->gobj());
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
        auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_GESTURE_CLICK(controller))
            gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_NONE);
        g_object_unref(controller);
    }
    g_object_unref(controllers);
}

} // namespace

void TabListView::bindItem(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto text = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
    Tab* tab = text ? m_browser.tab(Uuid::parse(text->get_string().raw()).value_or(Uuid())) : nullptr;
    if (!tab)
        return;
    auto* row = dynamic_cast<TabRow*>(item->get_child());
    if (!row && !m_spare.empty()) {
        row = m_spare.back();
        m_spare.pop_back();
        item->set_child(*row);
    }
    if (!row) {
        m_rows.push_back(std::make_unique<TabRow>(m_browser, *tab, m_folded, TabRow::Pointer::FromList));
        row = m_rows.back().get();
        item->set_child(*row);
        ++m_rowsBuilt;
    } else {
        // GTK may hand an item a new tab without unbinding the old one first.
        auto old = m_bound.find(row->tabID());
        if (old != m_bound.end() && old->second == row)
            m_bound.erase(old);
        if (row->tabID() != tab->id())
            m_pointer.forget(*row);
        row->bind(*tab);
    }
    m_bound[tab->id()] = row;
    leaveClicksToTheRow(row->item());
    // Screen readers read an item as selectable once its selection has been set, and the
    // toolkit sets it only when it changes: an item bound unselected (a window that opens
    // with its tabs already there) would read as not selectable at all.
    if (Gtk::Widget* holder = row->item())
        gtk_accessible_update_state(GTK_ACCESSIBLE(holder->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, item->get_selected(), -1);
    row->publish();
}

void TabListView::unbindItem(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<TabRow*>(item->get_child());
    if (!row)
        return;
    // The row's tab may be closed and gone by now; its id is all that is read.
    m_pointer.forget(*row);
    auto it = m_bound.find(row->tabID());
    if (it != m_bound.end() && it->second == row)
        m_bound.erase(it);
}

void TabListView::releaseItem(const Glib::RefPtr<Gtk::ListItem>& item)
{
    auto* row = dynamic_cast<TabRow*>(item->get_child());
    if (!row)
        return;
    item->unset_child();
    m_pointer.forget(*row);
    m_spare.push_back(row);
}

TabRow* TabListView::row(const Uuid& tabID) const
{
    auto it = m_bound.find(tabID);
    return it == m_bound.end() || it->second->tabID() != tabID ? nullptr : it->second;
}

void TabListView::forEachRow(const std::function<void(TabRow&)>& visit) const
{
    for (const auto& [id, row] : m_bound)
        visit(*row);
}

void TabListView::show(const std::vector<Tab*>& tabs)
{
    std::vector<Uuid> ids;
    ids.reserve(tabs.size());
    for (Tab* t : tabs)
        ids.push_back(t->id());
    m_wanted = std::move(ids);
    // GTK makes rows for two hundred items at once, seen or not: a long list comes in over
    // the frames that follow its first screenful.
    if (m_fill.starts(m_wanted.size()))
        add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) { return fillMore(); });
    fill();
    syncSelection();
    for (const auto& [id, row] : m_bound)
        row->syncWithWindow();
}

bool TabListView::fillMore()
{
    const bool more = m_fill.step(m_wanted.size());
    fill();
    syncSelection();
    return more;
}

void TabListView::fill()
{
    const size_t count = std::min(m_wanted.size(), m_fill.limit());
    const std::vector<Uuid>& ids = m_wanted;
    if (m_shown.size() == count && std::equal(m_shown.begin(), m_shown.end(), ids.begin()))
        return;
    // One splice over the stretch between the common start and the common end: opening,
    // closing or moving a tab replaces only the items around it.
    size_t front = 0;
    while (front < count && front < m_shown.size() && ids[front] == m_shown[front])
        ++front;
    size_t back = 0;
    while (back < count - front && back < m_shown.size() - front
        && ids[count - 1 - back] == m_shown[m_shown.size() - 1 - back])
        ++back;
    std::vector<Glib::ustring> added;
    added.reserve(count - front - back);
    for (size_t i = front; i < count - back; ++i)
        added.emplace_back(ids[i].string());
    m_syncing = true;
    m_ids->splice(front, m_shown.size() - front - back, added);
    m_syncing = false;
    m_shown.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
}

void TabListView::syncSelection()
{
    Tab* current = m_browser.activeTab();
    guint wanted = GTK_INVALID_LIST_POSITION;
    if (current) {
        auto it = std::find(m_shown.begin(), m_shown.end(), current->id());
        if (it != m_shown.end())
            wanted = static_cast<guint>(it - m_shown.begin());
    }
    if (m_selection->get_selected() != wanted) {
        m_syncing = true;
        m_selection->set_selected(wanted);
        m_syncing = false;
    }
    // A tab chosen anywhere (the keyboard, the palette, a new tab at the end, a link that
    // opens one) shows in the list. One the list holds only after a few more frames of
    // filling is shown as soon as it comes in.
    // A tab that leaves the list's items (another tab became current, or it moved to the
    // pinned tabs) is shown again when it comes back.
    if (wanted == GTK_INVALID_LIST_POSITION)
        m_revealed = Uuid();
    else if (current->id() != m_revealed) {
        m_revealed = current->id();
        reveal(wanted);
    }
}

void TabListView::reveal(guint position)
{
    // The list works out where the item stands from the rows it has measured and an
    // estimate for the others, and keeps it in view as the rows around it are made. It
    // needs its height for that: a list not laid out yet would take any item for one below
    // its empty view and pin it to the bottom edge, so it waits for its first frame.
    if (get_height() > 0) {
        gtk_widget_activate_action(GTK_WIDGET(gobj()), "list.scroll-to-item", "u", position);
        return;
    }
    if (m_revealWaiting)
        return;
    m_revealWaiting = true;
    add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
        if (get_height() <= 0)
            return true;
        m_revealWaiting = false;
        const guint selected = m_selection->get_selected();
        if (selected != GTK_INVALID_LIST_POSITION)
            gtk_widget_activate_action(GTK_WIDGET(gobj()), "list.scroll-to-item", "u", selected);
        return false;
    });
}

void TabListView::selectionChanged()
{
    if (m_syncing)
        return;
    guint position = m_selection->get_selected();
    if (position == GTK_INVALID_LIST_POSITION || position >= m_shown.size()) {
        syncSelection();
        return;
    }
    Tab* tab = m_browser.tab(m_shown[position]);
    if (!tab)
        return;
    // A row in rename keeps the window as it is, as a click on it does.
    TabRow* shown = row(tab->id());
    if (m_browser.renamingTab() && shown && shown->isRenaming()) {
        syncSelection();
        return;
    }
    if (m_browser.activeTab() != tab)
        m_browser.selectTab(*tab);
}

} // namespace vimek
