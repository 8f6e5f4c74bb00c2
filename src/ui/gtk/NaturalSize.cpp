#include "ui/gtk/NaturalSize.h"

#include <algorithm>

namespace vimek::gtk {

NaturalSize::NaturalSize(Gtk::Widget& child, NaturalBounds bounds)
    : Glib::ObjectBase("VimekNaturalSize")
    , ChildHolder(child)
    , m_bounds(bounds)
{
}

void NaturalSize::setBounds(NaturalBounds bounds)
{
    if (bounds == m_bounds)
        return;
    m_bounds = bounds;
    queue_resize();
}

Gtk::SizeRequestMode NaturalSize::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void NaturalSize::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (!held() || !held()->get_visible())
        return;
    if (orientation == Gtk::Orientation::VERTICAL && m_bounds.mostWidth >= 0 && forSize > m_bounds.mostWidth) {
        // A box asks for its children's heights at its own width, whatever their alignment,
        // but this holder is laid out at its natural width wherever there is room: the
        // child's height is the one for that width. Measured for the whole page, a grid of
        // tiles took two rows and drew three, over the section below it. Where the holder
        // does get more room, its child is only shorter than measured, never cut off.
        int leastWidth = 0, naturalWidth = 0, unused = -1;
        measure_vfunc(Gtk::Orientation::HORIZONTAL, -1, leastWidth, naturalWidth, unused, unused);
        forSize = std::max(leastWidth, naturalWidth);
    }
    held()->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    const bool horizontal = orientation == Gtk::Orientation::HORIZONTAL;
    const int least = horizontal ? m_bounds.leastWidth : -1;
    const int most = horizontal ? m_bounds.mostWidth : m_bounds.mostHeight;
    if (least >= 0)
        natural = std::max(natural, least);
    if (most >= 0)
        natural = std::min(natural, most);
    // The child is never given less than it can be drawn in.
    natural = std::max(natural, minimum);
}

void NaturalSize::size_allocate_vfunc(int width, int height, int baseline)
{
    if (held() && held()->get_visible())
        held()->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

} // namespace vimek::gtk
