#pragma once

#include "platform/Uuid.h"

#include <gtkmm/widget.h>

#include <functional>
#include <optional>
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

// What a press at a point of a list of tabs would drag: the part that shows the tab there,
// whose picture the pointer carries, and the tab's id.
struct DraggedPart {
    Gtk::Widget* part = nullptr;
    Uuid tabID;
};
// The same for a list whose parts each show a tab: `partAt` names the part under the press
// (coordinates in `widget`'s own), and a press where it names none starts no drag.
void addTabDragSource(Gtk::Widget& widget, Browser& browser,
    std::function<std::optional<DraggedPart>(double x, double y)> partAt);

// Makes the widget a drop target for dragged tabs. While a drag hovers it carries the CSS
// class "drop-hover". Text that names no tab of this window is refused, so GTK shows the
// drag as failed; otherwise `perform` gets the text once the drop is over.
void addTabDropTarget(Gtk::Widget& widget, Browser& browser, std::function<void(const std::string&)> perform);

// The same for a list of parts that each take drops of their own: `partAt` names the part
// under the pointer (coordinates in `widget`'s own), which carries "drop-hover" while the
// drag is over it; where it names none, the drop is refused. At the drop, `dropOn` says what
// dropping the text on that part does, which runs once GTK has finished the drop.
void addTabDropTarget(Gtk::Widget& widget, Browser& browser, std::function<Gtk::Widget*(double x, double y)> partAt,
    std::function<std::function<void()>(Gtk::Widget& part, const std::string& text)> dropOn);

} // namespace vimek
