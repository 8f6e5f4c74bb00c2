#include "palette/gtk/PointerWatch.h"

#include <gtk/gtk.h>

#include <cmath>

namespace vimek::gtk {

PointerWatch::PointerWatch(Gtk::Widget& area)
    : m_area(area)
    , m_motion(Gtk::EventControllerMotion::create())
{
    // The area hears each motion after the row under the pointer, so a row compares the
    // event's point with the one before it. A crossing is no motion: the pointer entering
    // from outside the window lands on a row by moving there.
    m_motion->signal_motion().connect([this](double x, double y) {
        if (auto point = inWindow(m_area, x, y))
            m_last = point;
    });
    m_area.add_controller(m_motion);
}

bool PointerWatch::movedTo(double x, double y)
{
    const bool moved = !m_last || std::abs(m_last->first - x) >= 1 || std::abs(m_last->second - y) >= 1;
    m_last = {x, y};
    return moved;
}

void PointerWatch::restHere()
{
    GtkNative* native = gtk_widget_get_native(m_area.gobj());
    GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
    GdkSeat* seat = surface ? gdk_display_get_default_seat(gdk_surface_get_display(surface)) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    double x = 0, y = 0;
    if (!pointer || !gdk_surface_get_device_position(surface, pointer, &x, &y, nullptr))
        return;
    // The surface may be larger than the window's widget by the frame GTK draws around it.
    double dx = 0, dy = 0;
    gtk_native_get_surface_transform(native, &dx, &dy);
    m_last = {x - dx, y - dy};
}

std::optional<std::pair<double, double>> PointerWatch::inWindow(Gtk::Widget& widget, double x, double y)
{
    GtkNative* native = gtk_widget_get_native(widget.gobj());
    if (!native)
        return std::nullopt;
    double nx = 0, ny = 0;
    if (!gtk_widget_translate_coordinates(widget.gobj(), GTK_WIDGET(native), x, y, &nx, &ny))
        return std::nullopt;
    return std::pair{nx, ny};
}

} // namespace vimek::gtk
