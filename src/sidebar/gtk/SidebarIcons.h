#pragma once

#include "ui/gtk/Accessibility.h"

#include <gtkmm/image.h>

#include <string>

namespace vimek {

// The icon-theme icon for one of the sidebar's symbol names (the space icons, the row
// buttons), falling back to the kit's table for the others.
std::string sidebarIconName(const std::string& symbol);
Gtk::Image* makeSymbolImage(const std::string& symbol, int pixelSize);

} // namespace vimek
