#include "sidebar/gtk/TabList.h"

#include "model/Browser.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabRow.h"

#include <set>

namespace vimek {

TabList::TabList(Browser& browser, const std::string& label)
    : m_browser(browser)
{
    add_css_class("vimek-tab-list");
    set_selection_mode(Gtk::SelectionMode::SINGLE);
    // A single click is the row's own business (it selects, or starts a rename on the
    // second click); the list only follows the window's current tab.
    set_activate_on_single_click(false);
    setAccessibleLabel(*this, label);
    signal_row_selected().connect([this](Gtk::ListBoxRow* row) { selected(row); });
}

TabRow* TabList::rowOf(Gtk::Widget* item)
{
    auto* listRow = dynamic_cast<Gtk::ListBoxRow*>(item);
    return listRow ? dynamic_cast<TabRow*>(listRow->get_child()) : nullptr;
}

void TabList::detach(TabRow& row)
{
    // Removing the list row lets it go, and the tab row with it leaves the list.
    auto* item = dynamic_cast<Gtk::ListBoxRow*>(row.item());
    if (!item)
        return;
    if (auto* list = dynamic_cast<Gtk::ListBox*>(item->get_parent()))
        list->remove(*item);
}

void TabList::place(const std::vector<TabRow*>& order)
{
    std::set<TabRow*> wanted(order.begin(), order.end());
    std::vector<Gtk::Widget*> leaving;
    for (auto* w = get_first_child(); w; w = w->get_next_sibling())
        if (!wanted.contains(rowOf(w)))
            leaving.push_back(w);
    for (Gtk::Widget* w : leaving)
        remove(*w);
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        TabRow* row = order[i];
        auto* item = dynamic_cast<Gtk::ListBoxRow*>(row->item());
        if (item && item->get_parent() == this && item->get_index() == i)
            continue;
        detach(*row);
        insert(*row, i);
        row->publish();
    }
    syncSelection();
}

void TabList::syncSelection()
{
    Tab* current = m_browser.activeTab();
    Gtk::ListBoxRow* wanted = nullptr;
    for (auto* w = get_first_child(); w; w = w->get_next_sibling()) {
        TabRow* row = rowOf(w);
        if (row && current && &row->tab() == current)
            wanted = static_cast<Gtk::ListBoxRow*>(w);
    }
    if (get_selected_row() == wanted)
        return;
    m_syncing = true;
    if (wanted)
        select_row(*wanted);
    else
        unselect_all();
    m_syncing = false;
}

void TabList::selected(Gtk::ListBoxRow* item)
{
    TabRow* tabRow = rowOf(item);
    if (m_syncing || !tabRow)
        return;
    // A row in rename keeps the window as it is, as a click on it does.
    if (tabRow->isRenaming()) {
        syncSelection();
        return;
    }
    if (m_browser.activeTab() != &tabRow->tab())
        m_browser.selectTab(tabRow->tab());
}

} // namespace vimek
