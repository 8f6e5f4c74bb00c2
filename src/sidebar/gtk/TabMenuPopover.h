#pragma once

#include "platform/Uuid.h"

#include <giomm/menu.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/widget.h>

#include <memory>

namespace vimek {

class Browser;

// Gives a widget the tab's context menu on a right click, for as long as this object
// lives (the widget holds it as a member). The items are worked out again each time the
// menu opens, from the tab and the window as they are then.
class TabMenuPopover {
public:
    // Who takes the right click: the widget itself, or a list holding it, which finds the
    // widget under the pointer and calls popupAt().
    enum class Clicks { OnWidget, FromList };
    TabMenuPopover(Gtk::Widget& widget, Browser& browser, const Uuid& tabID, Clicks clicks = Clicks::OnWidget);
    ~TabMenuPopover();
    TabMenuPopover(const TabMenuPopover&) = delete;
    TabMenuPopover& operator=(const TabMenuPopover&) = delete;

    // The menu is now the given tab's (the widget shows another tab).
    void showTab(const Uuid& tabID);
    // Opens the menu at a point of the widget (the right click, its list, or a test).
    void popupAt(double x, double y);
    // The menu's popover, made when it first opens; null before.
    Gtk::PopoverMenu* popover() { return m_popover.get(); }

private:
    Gtk::Widget& m_widget;
    std::weak_ptr<Browser> m_browser;
    Uuid m_tabID;
    // Made on the first right click: a column holds hundreds of tabs, and a menu popover
    // for each would cost more than the rest of its row.
    std::unique_ptr<Gtk::PopoverMenu> m_popover;
};

// The menu model of the tab as it stands now; its actions live in the "tabmenu" group it
// puts on the given widget (the menu's popover). Exposed for tests.
Glib::RefPtr<Gio::Menu> buildTabMenuModel(Gtk::Widget& widget, Browser& browser, const Uuid& tabID);

} // namespace vimek
