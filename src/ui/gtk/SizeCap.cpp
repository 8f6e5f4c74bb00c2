/*
 * Wraps one child and limits only the natural size it reports; the child's minimum still wins, and
 * allocation passes through whole.
 */
#include "ui/gtk/SizeCap.h"

#include <algorithm>

namespace vimek::gtk {

SizeCap::SizeCap(Gtk::Widget& child, int width, int height)
    : Glib::ObjectBase("VimekSizeCap")
    , m_child(&child)
    , m_width(width)
    , m_height(height)
{
    m_child->set_parent(*this);
    // A managed holder goes with its GTK object, which must have no children left by then.
    m_destroyed = signal_destroy().connect([this] { release(); });
}

SizeCap::~SizeCap()
{
    // Disconnected first, so a destroy signal during base teardown cannot call into this
    // half-destroyed object.
    m_destroyed.disconnect();
    release();
}

void SizeCap::release()
{
    if (m_child)
        m_child->unparent();
    // Cleared so that a second call, from the destructor after the destroy signal, does nothing.
    m_child = nullptr;
}

Gtk::SizeRequestMode SizeCap::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void SizeCap::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (!m_child || !m_child->get_visible())
        return;
    m_child->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    // With a cap of 300, a child of minimum 50 and natural 900 reports 300; with minimum 400 it
    // reports 400. A negative cap leaves natural alone.
    const int most = orientation == Gtk::Orientation::HORIZONTAL ? m_width : m_height;
    if (most >= 0)
        natural = std::max(minimum, std::min(natural, most));
}

void SizeCap::size_allocate_vfunc(int width, int height, int baseline)
{
    if (m_child && m_child->get_visible())
        m_child->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

} // namespace vimek::gtk
