#include "ui/gtk/WidthFirst.h"

namespace vimek::gtk {

WidthFirst::WidthFirst(Gtk::Widget& child)
    : Glib::ObjectBase("VimekWidthFirst")
    , m_child(child)
{
    m_child.set_parent(*this);
}

WidthFirst::~WidthFirst() { m_child.unparent(); }

Gtk::SizeRequestMode WidthFirst::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void WidthFirst::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    const int asked = orientation == Gtk::Orientation::HORIZONTAL ? -1 : forSize;
    m_child.measure(orientation, asked, minimum, natural, minimumBaseline, naturalBaseline);
}

void WidthFirst::size_allocate_vfunc(int width, int height, int baseline)
{
    m_child.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

} // namespace vimek::gtk
