#pragma once

#include "platform/Uuid.h"

#include <gtkmm/eventcontroller.h>
#include <gtkmm/widget.h>

#include <functional>
#include <optional>
#include <vector>

namespace vimek {

class Browser;
class TabRow;

// One set of pointer controllers for a whole list of tab rows, in place of a set on each
// row: it finds the row under the pointer and hands it what the row's own controllers
// would have (clicks, presses, the right click's menu, hovering), drags the tab of the row
// under a press and takes tabs dropped on a row. A long list makes and recycles rows as it
// scrolls, and a row without controllers of its own costs far less to make.
class TabRowPointer {
public:
    // `shows` tells whether a row of the list shows a tab now: a list may keep a row whose
    // tab has gone, and the pointer leaves such a row alone.
    TabRowPointer(Gtk::Widget& list, Browser& browser, std::function<bool(const TabRow&)> shows);
    ~TabRowPointer();
    TabRowPointer(const TabRowPointer&) = delete;
    TabRowPointer& operator=(const TabRowPointer&) = delete;

    // The row under a point of the list (the list's own coordinates), or null.
    TabRow* rowAt(double x, double y) const;
    // The list has given `row` another tab, or taken its tab away: what the pointer did to it
    // before is forgotten, so the next move over it is a new hover.
    void forget(TabRow& row);

private:
    // The pointer is at a point of the list; `entered` when it has just come onto it.
    void hoverAt(double x, double y, bool entered);
    void hover(TabRow* row);
    // Whether `row` shows the tab last pressed, with the pointer not off the list since.
    bool afterPress(const TabRow& row);
    // Whether the controller's event happened on the list's own window, not in a popover
    // (a row's menu or preview card) that events from pass through the list too.
    bool onListSurface(const Gtk::EventController& controller) const;

    Gtk::Widget& m_list;
    Browser& m_browser;
    std::function<bool(const TabRow&)> m_shows;
    TabRow* m_hovered = nullptr;
    TabRow* m_pressed = nullptr;
    std::optional<Uuid> m_pressedTab;
    std::vector<Glib::RefPtr<Gtk::EventController>> m_controllers;
};

} // namespace vimek
