/*
 * A nonzero tick id is the running state: setRunning() adds or removes the callback, each frame
 * queues a redraw, and elapsed() counts from the stored start.
 */
#include "ui/gtk/LoopingAnimation.h"

#include "ui/gtk/Theme.h"

namespace vimek::gtk {

LoopingAnimation::LoopingAnimation(Gtk::Widget& widget)
    : m_widget(widget)
{
}

LoopingAnimation::~LoopingAnimation()
{
    setRunning(false);
}

void LoopingAnimation::setRunning(bool on)
{
    // Reduced motion turns a start into a stop, which also ends a loop already running.
    if (on && motionPreference() == MotionPreference::Reduced)
        on = false;
    if (on == running())
        return;
    if (!on) {
        m_widget.remove_tick_callback(m_tick);
        m_tick = 0;
        m_widget.queue_draw();
        return;
    }
    m_start = frameTime(m_widget);
    m_tick = m_widget.add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
        // The desktop may turn animations off while one runs.
        if (motionPreference() == MotionPreference::Reduced) {
            // Returning false removes the callback, so the id is cleared here to keep a later stop
            // from removing it again.
            m_tick = 0;
            m_widget.queue_draw();
            return false;
        }
        m_widget.queue_draw();
        return true;
    });
}

double LoopingAnimation::elapsed() const
{
    return running() ? frameTime(m_widget) - m_start : 0;
}

} // namespace vimek::gtk
