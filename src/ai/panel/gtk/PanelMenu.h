#pragma once

#include <gtkmm/box.h>
#include <gtkmm/popover.h>

#include <functional>
#include <string>

namespace vimek::gtk {

// The panel's small pop-up menus (More, the tabs to add): a column of flat buttons in a
// popover, each closing the menu before it acts.
void clearMenu(Gtk::Box& column);
void addMenuEntry(Gtk::Popover& menu, Gtk::Box& column, const std::string& title, std::function<void()> action);
void addMenuDivider(Gtk::Box& column);

// Runs `action` once the click that asked for it is over, unless `owner` is gone by then.
// Picks and chips are rebuilt by what they do; their buttons are never taken away while
// their own click is still being handled.
void afterClick(Gtk::Widget& owner, std::function<void()> action);

} // namespace vimek::gtk
