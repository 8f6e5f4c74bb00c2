#include "window/gtk/ScreenRoom.h"

#include <gtkmm/native.h>
#include <gtkmm/widget.h>
#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gdkmm/surface.h>

#include <gdk/gdk.h>
// Xlib's macros (None, Bool, Status…) stay in this file: it is compiled on its own.
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include <algorithm>
#include <utility>

namespace vimek::gtk {

namespace {

// Where the top-left corner of a window's surface lies on the screen; (0, 0) where the
// display does not say, as on Wayland, whose compositor keeps popups on screen itself.
std::pair<int, int> surfaceOrigin(const Glib::RefPtr<Gdk::Surface>& surface)
{
#ifdef GDK_WINDOWING_X11
    GdkSurface* raw = surface->gobj();
    if (GDK_IS_X11_SURFACE(raw)) {
        Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(raw));
        ::Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(display, gdk_x11_surface_get_xid(raw), DefaultRootWindow(display), 0, 0, &x, &y, &child);
        return {x, y};
    }
#endif
    return {0, 0};
}

Gdk::Rectangle workArea(const Glib::RefPtr<Gdk::Surface>& surface)
{
    auto display = surface->get_display();
    Glib::RefPtr<Gdk::Monitor> monitor = display->get_monitor_at_surface(surface);
    if (!monitor)
        if (auto monitors = display->get_monitors(); monitors && monitors->get_n_items() > 0)
            monitor = std::dynamic_pointer_cast<Gdk::Monitor>(monitors->get_object(0));
    Gdk::Rectangle area;
    if (!monitor)
        return area;
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_MONITOR(monitor->gobj())) {
        GdkRectangle raw{};
        gdk_x11_monitor_get_workarea(monitor->gobj(), &raw);
        return Gdk::Rectangle(raw.x, raw.y, raw.width, raw.height);
    }
#endif
    monitor->get_geometry(area);
    return area;
}

} // namespace

int roomBeside(Gtk::Widget& anchor)
{
    Gtk::Native* native = anchor.get_native();
    auto surface = native ? native->get_surface() : Glib::RefPtr<Gdk::Surface>();
    if (!surface)
        return 0;
    Gdk::Rectangle area = workArea(surface);
    graphene_rect_t bounds;
    if (area.get_height() <= 0 || !gtk_widget_compute_bounds(anchor.gobj(), GTK_WIDGET(native->gobj()), &bounds))
        return 0;
    auto [left, top] = surfaceOrigin(surface);
    double shiftX = 0;
    double shiftY = 0;
    // The window's own shadow, where it draws one, lies between its surface's corner and its widgets.
    native->get_surface_transform(shiftX, shiftY);
    int anchorTop = top + static_cast<int>(shiftY + bounds.origin.y);
    int anchorBottom = anchorTop + static_cast<int>(bounds.size.height);
    return std::max(0, std::max(area.get_y() + area.get_height() - anchorBottom, anchorTop - area.get_y()));
}

} // namespace vimek::gtk
