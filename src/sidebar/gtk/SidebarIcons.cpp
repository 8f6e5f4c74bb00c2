#include "sidebar/gtk/SidebarIcons.h"

#include "ui/SymbolIcons.h"

namespace vimek {

std::string sidebarIconName(const std::string& symbol)
{
    return iconNameForSymbol(symbol);
}

Gtk::Image* makeSymbolImage(const std::string& symbol, int pixelSize)
{
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(sidebarIconName(symbol));
    image->set_pixel_size(pixelSize);
    // Every symbol image stands beside or inside a control that carries the name.
    hideFromAccessibility(*image);
    return image;
}

} // namespace vimek
