#pragma once

#include <gtkmm/listbox.h>

#include <string>
#include <vector>

namespace vimek {

class Browser;
class TabRow;

// A run of tab rows (the pinned block, a folder's tabs, today's tabs) as a list whose items
// are the tabs and whose selected item is the window's current tab, so a screen reader can
// list the tabs, tell which one is current and select another. Selecting an item from the
// keyboard or from an assistive tool selects its tab; the rows handle the pointer themselves.
// Each tab row sits in a list row of its own, which the list makes when the row comes in.
class TabList final : public Gtk::ListBox {
public:
    TabList(Browser& browser, const std::string& label);

    // Holds exactly these rows, in this order; rows already in place are not touched.
    void place(const std::vector<TabRow*>& order);
    // Marks the row of the window's current tab as the selected item, or none.
    void syncSelection();
    // Takes a row out of the list that holds it, if any.
    static void detach(TabRow& row);

private:
    void selected(Gtk::ListBoxRow* row);
    // The tab row a list row holds, or null.
    static TabRow* rowOf(Gtk::Widget* item);

    Browser& m_browser;
    bool m_syncing = false;
};

} // namespace vimek
