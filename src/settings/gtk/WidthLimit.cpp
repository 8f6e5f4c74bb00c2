/*
 * Lays out one child between side insets and below a maximum width. Measuring and allocating both
 * take the inset from insetAt, so the height asked for matches the width the child is then given,
 * as long as its minimum fits.
 */
#include "settings/gtk/WidthLimit.h"

#include <algorithm>

namespace vimek::gtk {

WidthLimit::WidthLimit(Gtk::Widget& child, int maximum, int inset, int leastInset)
    : m_child(child)
    , m_maximum(maximum)
    , m_inset(inset)
    , m_leastInset(std::min(leastInset, inset))
{
    // The box keeps the child (and lets it go with itself); the measuring is done here.
    set_layout_manager({});
    append(m_child);
}

Gtk::SizeRequestMode WidthLimit::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

int WidthLimit::insetAt(int width) const
{
    int childMinimum = 0, childNatural = 0, ignored = 0;
    m_child.measure(Gtk::Orientation::HORIZONTAL, -1, childMinimum, childNatural, ignored, ignored);
    // With a maximum of 600, insets of 20 down to 8 and a child minimum of 300, a width of 330
    // gives 15, 700 gives 20 and 310 gives 8. The constructor caps the least inset at the inset,
    // as clamp needs its bounds in order.
    return std::clamp((std::min(width, m_maximum) - childMinimum) / 2, m_leastInset, m_inset);
}

void WidthLimit::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    // A forSize of -1 means no width is set and goes to the child unchanged.
    if (orientation == Gtk::Orientation::VERTICAL && forSize >= 0)
        forSize = std::max(0, std::min(forSize, m_maximum) - 2 * insetAt(forSize));
    m_child.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        minimum = std::min(minimum + 2 * m_leastInset, m_maximum);
        natural = std::clamp(natural + 2 * m_inset, minimum, m_maximum);
    }
    minimumBaseline = naturalBaseline = -1;
}

void WidthLimit::size_allocate_vfunc(int width, int height, int)
{
    int childMinimum = 0, childNatural = 0, ignored = 0;
    m_child.measure(Gtk::Orientation::HORIZONTAL, -1, childMinimum, childNatural, ignored, ignored);
    const int inset = insetAt(width);
    // The child gets its minimum even where that runs past the holder's width.
    const int childWidth = std::max(childMinimum, std::min(width, m_maximum) - 2 * inset);
    m_child.size_allocate(Gtk::Allocation(inset, 0, childWidth, height), -1);
}

} // namespace vimek::gtk
