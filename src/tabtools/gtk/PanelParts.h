#pragma once

#include <gtkmm/box.h>

#include <functional>
#include <string>

namespace vimek::gtk {

class VimekButton;

// The pieces the tab-tool panels share: their list scrolling in the space left, and the
// Cancel and primary buttons at the trailing end, the primary one the panel's default
// button so Return presses it.
void appendScrollingList(Gtk::Box& panel, Gtk::Widget& list);
VimekButton& appendButtonRow(Gtk::Box& panel, const std::string& primary, std::function<void()> cancel,
    std::function<void()> press);

} // namespace vimek::gtk
