#include "ui/gtk/OwnIcons.h"

#include <gdkmm/display.h>
#include <gtkmm/icontheme.h>

#include <algorithm>
#include <string_view>
#include <utility>

extern "C" void vimek_ui_icons_register_resource(void);

namespace vimek::gtk {

namespace {

// The resources are laid out as a hicolor theme folder ("scalable/actions/…"), which the
// icon theme searches after the desktop's own theme.
constexpr const char* iconsPath = "/org/vimek/Browser/icons";

} // namespace

void registerOwnIcons()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    vimek_ui_icons_register_resource();
}

void addOwnIcons()
{
    static bool added = false;
    auto display = Gdk::Display::get_default();
    if (added || !display)
        return;
    added = true;
    registerOwnIcons();
    // The application adds this folder itself, as the icons of its resource base path. A
    // theme told again about a folder it already searches reads all of its folders anew
    // and has every icon on screen looked up and drawn once more, which at start-up lands
    // after the first window's first frame.
    auto theme = Gtk::IconTheme::get_for_display(display);
    const std::string_view wanted = iconsPath;
    auto paths = theme->get_resource_path();
    // The application's own entry ends in a slash.
    bool searched = std::any_of(paths.begin(), paths.end(), [wanted](std::string_view path) {
        return (path.ends_with('/') ? path.substr(0, path.size() - 1) : path) == wanted;
    });
    if (!searched)
        theme->add_resource_path(iconsPath);
}

} // namespace vimek::gtk
