#include "settings/gtk/WidthLimit.h"

#include <algorithm>

namespace vimek::gtk {

WidthLimit::WidthLimit(Gtk::Widget& child, int maximum)
    : m_child(child)
    , m_maximum(maximum)
{
    // The box keeps the child (and lets it go with itself); the measuring is done here.
    set_layout_manager({});
    append(m_child);
}

Gtk::SizeRequestMode WidthLimit::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void WidthLimit::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    if (orientation == Gtk::Orientation::VERTICAL && forSize >= 0)
        forSize = std::min(forSize, m_maximum);
    m_child.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        minimum = std::min(minimum, m_maximum);
        natural = std::clamp(natural, minimum, m_maximum);
    }
    minimumBaseline = naturalBaseline = -1;
}

void WidthLimit::size_allocate_vfunc(int width, int height, int)
{
    int childMinimum = 0, childNatural = 0, ignored = 0;
    m_child.measure(Gtk::Orientation::HORIZONTAL, -1, childMinimum, childNatural, ignored, ignored);
    Gtk::Allocation allocation(0, 0, std::max(childMinimum, std::min(width, m_maximum)), height);
    m_child.size_allocate(allocation, -1);
}

} // namespace vimek::gtk
