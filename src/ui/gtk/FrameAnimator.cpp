#include "ui/gtk/FrameAnimator.h"

#include "ui/gtk/Theme.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

FrameAnimator::FrameAnimator(Gtk::Widget& widget, double initial, std::function<void()> onFrame)
    : m_widget(widget)
    , m_value(initial)
    , m_onFrame(std::move(onFrame))
{
}

FrameAnimator::~FrameAnimator()
{
    // gtkmm may run a widget's C++ destructor after the GTK object is gone; its tick
    // callbacks went with it then.
    if (m_tick && m_widget.gobj() && GTK_IS_WIDGET(m_widget.gobj()))
        m_widget.remove_tick_callback(m_tick);
}

void FrameAnimator::animateTo(double target, Curve curve)
{
    m_value.animateTo(target, curve, frameTime(m_widget), motionPreference());
    if (m_onFrame)
        m_onFrame();
    // A widget that is not mapped gets no frames; it draws the resting value when shown.
    if (!m_tick && m_value.animating(frameTime(m_widget))) {
        m_tick = m_widget.add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
            if (m_onFrame)
                m_onFrame();
            if (m_value.animating(frameTime(m_widget)))
                return true;
            m_tick = 0;
            return false;
        });
    }
}

void FrameAnimator::jumpTo(double value)
{
    m_value.jumpTo(value);
    if (m_onFrame)
        m_onFrame();
}

double FrameAnimator::value() const
{
    return m_value.value(frameTime(m_widget));
}

bool FrameAnimator::animating() const
{
    return m_value.animating(frameTime(m_widget));
}

} // namespace vimek::gtk
