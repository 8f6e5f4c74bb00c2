#pragma once

#include "ui/FrameFill.h"

#include "platform/Uuid.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/TabRowPointer.h"

#include <gtkmm/listview.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Tab;
class TabRow;

// A long run of tab rows (today's tabs) as a list view: its model holds the tabs' ids, and
// rows exist only for the items on screen and a few around them. When the list scrolls, the
// rows that leave are given the tabs that come in (TabRow::bind), so a column of thousands
// of tabs costs what a screenful costs. Like TabList, the list's items are the tabs and its
// selected item is the window's current tab, so a screen reader can list and select them.
class TabListView final : public Gtk::ListView {
public:
    TabListView(Browser& browser, Folded folded, const std::string& label);
    ~TabListView() override;

    // Holds exactly these tabs, in this order. Items already in place are kept; the rows on
    // screen redraw only where the window's state they show changed.
    void show(const std::vector<Tab*>& tabs);
    // Marks the item of the window's current tab as selected, or none. A tab that has just
    // become the current one is scrolled into view, once it is among the list's items.
    void syncSelection();

    // The row showing the tab, when it is on screen (or near it); null otherwise.
    TabRow* row(const Uuid& tabID) const;
    // Every row that shows a tab now.
    void forEachRow(const std::function<void(TabRow&)>& visit) const;
    // Whether the model holds every tab (a long list fills over its first frames).
    bool filled() const { return m_shown.size() == m_wanted.size(); }
    // How many rows this list has made since it was built.
    int rowsBuilt() const { return m_rowsBuilt; }

private:
    void bindItem(const Glib::RefPtr<Gtk::ListItem>& item);
    void releaseItem(const Glib::RefPtr<Gtk::ListItem>& item);
    void unbindItem(const Glib::RefPtr<Gtk::ListItem>& item);
    void selectionChanged();
    // Brings the model in line with the wanted tabs, up to the limit.
    void fill();
    // One frame's step of filling a long list; false once it is full.
    bool fillMore();
    // Scrolls the list as little as it takes to show the item at the position.
    void reveal(guint position);

    // Items the list takes in its first frame and in each frame after, while it fills.
    static constexpr size_t firstFill = 32;
    static constexpr size_t fillStep = 32;

    Browser& m_browser;
    Folded m_folded;
    Glib::RefPtr<Gtk::StringList> m_ids;
    Glib::RefPtr<Gtk::SingleSelection> m_selection;
    Glib::RefPtr<Gtk::SignalListItemFactory> m_factory;
    // The tabs to show, and the ids in the model (the first of them), in order.
    std::vector<Uuid> m_wanted;
    std::vector<Uuid> m_shown;
    FrameFill m_fill{firstFill, fillStep};
    std::map<Uuid, TabRow*> m_bound;
    // Every row made, and those no item holds now, ready for the next item that needs one.
    // The list owns its rows, so they go in order with it, never in the middle of GTK's
    // tearing down of an item.
    std::vector<std::unique_ptr<TabRow>> m_rows;
    std::vector<TabRow*> m_spare;
    // The pointer's controllers for every row, declared after the rows so that they go
    // first and never reach a row that is gone.
    TabRowPointer m_pointer;
    sigc::connection m_bindings;
    sigc::connection m_unbindings;
    sigc::connection m_teardowns;
    int m_rowsBuilt = 0;
    bool m_syncing = false;
    // The current tab the list last scrolled to: a tab stays where the user scrolled the
    // list while it stays current, however often the rows are brought up to date.
    Uuid m_revealed;
    bool m_revealWaiting = false;
};

} // namespace vimek
