#include "ui/gtk/NaturalWidth.h"

#include <algorithm>

namespace vimek::gtk {

NaturalWidth::NaturalWidth(Gtk::Widget& child, int width)
    : Glib::ObjectBase("VimekNaturalWidth")
    , m_child(&child)
    , m_width(width)
{
    m_child->set_parent(*this);
    // A managed holder goes with its GTK object, which must have no children left by then.
    m_destroyed = signal_destroy().connect([this] { release(); });
}

NaturalWidth::~NaturalWidth()
{
    m_destroyed.disconnect();
    release();
}

void NaturalWidth::release()
{
    if (m_child)
        m_child->unparent();
    m_child = nullptr;
}

Gtk::SizeRequestMode NaturalWidth::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void NaturalWidth::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (!m_child || !m_child->get_visible())
        return;
    if (orientation == Gtk::Orientation::VERTICAL && forSize > m_width) {
        // A box asks for its children's heights at its own width, whatever their alignment,
        // but this holder is laid out at `width` (its natural width) wherever there is room:
        // the child's height is the one for that width. Measured for the whole page, a grid of
        // tiles took two rows and drew three, over the section below it. Where the holder does
        // get more room, its child is only shorter than measured, never cut off.
        int leastWidth = 0, naturalWidth = 0, unused = -1;
        m_child->measure(Gtk::Orientation::HORIZONTAL, -1, leastWidth, naturalWidth, unused, unused);
        forSize = std::max(leastWidth, m_width);
    }
    m_child->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (orientation == Gtk::Orientation::HORIZONTAL)
        natural = std::max(minimum, m_width);
}

void NaturalWidth::size_allocate_vfunc(int width, int height, int baseline)
{
    if (m_child && m_child->get_visible())
        m_child->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

} // namespace vimek::gtk
