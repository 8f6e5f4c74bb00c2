#include "ui/gtk/OwnIcons.h"

#include <gdkmm/display.h>
#include <gtkmm/icontheme.h>

extern "C" void vimek_ui_icons_register_resource(void);

namespace vimek::gtk {

void addOwnIcons()
{
    static bool added = false;
    auto display = Gdk::Display::get_default();
    if (added || !display)
        return;
    added = true;
    vimek_ui_icons_register_resource();
    // The resources are laid out as a hicolor theme folder ("scalable/actions/…"), which
    // the icon theme searches after the desktop's own theme.
    Gtk::IconTheme::get_for_display(display)->add_resource_path("/org/vimek/Browser/icons");
}

} // namespace vimek::gtk
