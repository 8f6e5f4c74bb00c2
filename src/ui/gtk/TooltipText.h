#pragma once

#include <gtkmm/widget.h>

#include <string>

namespace vimek {

// Gives the widget a tooltip that is only put into GTK's tooltip when one is about to show.
// GTK's own setter asks the display where the pointer is each time it is called, which is
// a round trip to the X server; a long list (a column of hundreds of tabs, thousands of
// bookmarks or saved passwords in Settings) sets thousands of tooltips, so that alone would
// cost a noticeable part of a second. An empty text shows no tooltip. The text also becomes
// the widget's accessible description, as GTK's setter would make it.
void setTooltip(Gtk::Widget& widget, const std::string& text);

// The text the widget's tooltip shows, empty for none.
std::string tooltipOf(const Gtk::Widget& widget);

} // namespace vimek
