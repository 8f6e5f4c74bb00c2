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

void TabList::detach(TabRow& row)
{
    if (auto* list = dynamic_cast<Gtk::ListBox*>(row.get_parent()))
        list->remove(row);
}

void TabList::place(const std::vector<TabRow*>& order)
{
    std::set<Gtk::Widget*> wanted(order.begin(), order.end());
    std::vector<Gtk::Widget*> leaving;
    for (auto* w = get_first_child(); w; w = w->get_next_sibling())
        if (!wanted.contains(w))
            leaving.push_back(w);
    for (Gtk::Widget* w : leaving)
        remove(*w);
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        TabRow* row = order[i];
        if (row->get_parent() == this && row->get_index() == i)
            continue;
        if (row->get_parent() == this)
            remove(*row);
        else
            detach(*row);
        insert(*row, i);
    }
    syncSelection();
}

void TabList::syncSelection()
{
    Tab* current = m_browser.activeTab();
    TabRow* wanted = nullptr;
    for (auto* w = get_first_child(); w; w = w->get_next_sibling()) {
        auto* row = dynamic_cast<TabRow*>(w);
        if (row && current && &row->tab() == current)
            wanted = row;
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

void TabList::selected(Gtk::ListBoxRow* row)
{
    auto* tabRow = dynamic_cast<TabRow*>(row);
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
