#pragma once

namespace Gtk {
class Widget;
}

namespace vimek::gtk {

// The height a popup opened from `anchor` has for itself: the larger of the spaces between
// the widget and the bottom and top edges of the screen's work area (the desktop's panels
// left out). Returns 0 where the widget is not on a screen yet.
int roomBeside(Gtk::Widget& anchor);

} // namespace vimek::gtk
