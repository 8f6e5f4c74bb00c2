/*
 * Parents the child on construction and lets go of it through release, which clears m_child so
 * that a second call does nothing.
 */
#include "ui/gtk/ChildHolder.h"

namespace vimek::gtk {

ChildHolder::ChildHolder(Gtk::Widget& child)
    : m_child(&child)
{
    m_child->set_parent(*this);
    m_destroyed = signal_destroy().connect([this] { release(); });
}

ChildHolder::~ChildHolder()
{
    m_destroyed.disconnect();
    release();
}

void ChildHolder::release()
{
    if (m_child)
        m_child->unparent();
    m_child = nullptr;
}

} // namespace vimek::gtk
