/*
 * Lays one child out in the strip of its width that a side widget leaves free. Measuring passes
 * straight to the child, so the side widget does not affect the requested size. It counts at
 * allocation, where its current bounds become the start or the end of the strip.
 */
#include "palette/gtk/KeptClear.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

KeptClear::KeptClear(Gtk::Widget& child)
    : Glib::ObjectBase("VimekKeptClear")
    , ChildHolder(child)
{
}

Gtk::SizeRequestMode KeptClear::get_request_mode_vfunc() const
{
    return held() ? held()->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void KeptClear::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (held() && held()->get_visible())
        held()->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

void KeptClear::size_allocate_vfunc(int width, int height, int baseline)
{
    if (!held() || !held()->get_visible())
        return;
    int start = 0;
    int end = width;
    const Gtk::Widget* side = m_side ? m_side() : nullptr;
    graphene_rect_t bounds;
    if (side && side->get_mapped()
        && gtk_widget_compute_bounds(const_cast<GtkWidget*>(side->gobj()), GTK_WIDGET(gobj()), &bounds)
        && bounds.size.width > 0) {
        const double left = bounds.origin.x;
        const double right = left + bounds.size.width;
        // A side widget whose middle lies past this one's middle is at its end.
        if (left + right >= width)
            end = std::clamp(static_cast<int>(std::floor(left)), 0, width);
        else
            start = std::clamp(static_cast<int>(std::ceil(right)), 0, width);
    }
    int least = 0, natural = 0, unused = 0;
    held()->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, unused, unused);
    int x = start;
    int room = end - start;
    // With width 500, `start` 300 and a minimum of 280, the room of 200 grows to 280 and `x` moves
    // back to 220, covering 80 of the side widget.
    if (room < least) {
        room = std::min(least, width);
        x = start > 0 ? std::min(start, width - room) : std::max(0, end - room);
    }
    held()->size_allocate(Gtk::Allocation(x, 0, room, height), baseline);
}

bool KeptClear::contains_vfunc(double, double) const { return false; }

} // namespace vimek::gtk
