#pragma once

#include "platform/Uuid.h"

#include <gtkmm/widget.h>

#include <functional>
#include <string>

namespace vimek {

class Browser;

// Makes the widget a drag source of the tab: the drag carries the tab's id as plain UUID
// text. The window's drag mark is set on the next main-loop turn (not while GTK builds the
// drag) and cleared when the drag ends, dropped or not, so drop hints never linger.
void addTabDragSource(Gtk::Widget& widget, Browser& browser, const Uuid& tabID);
// The same for a widget that shows one tab after another: the drag carries the tab it shows
// when the drag starts.
void addTabDragSource(Gtk::Widget& widget, Browser& browser, std::function<Uuid()> tabID);

// Makes the widget a drop target for dragged tabs. While a drag hovers it carries the CSS
// class "drop-hover". Text that names no tab of this window is refused, so GTK shows the
// drag as failed; otherwise `perform` gets the text once the drop is over.
void addTabDropTarget(Gtk::Widget& widget, Browser& browser, std::function<void(const std::string&)> perform);

} // namespace vimek
