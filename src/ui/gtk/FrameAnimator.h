#pragma once

#include "ui/Motion.h"

#include <gtkmm/widget.h>

#include <functional>

namespace vimek::gtk {

// Drives one animated number of a widget on the widget's frame clock: each frame runs
// `onFrame` (usually queue_draw or queue_allocate) until the value rests. Follows the
// desktop's animation switch: with animations off, every change lands at once.
class FrameAnimator {
public:
    FrameAnimator(Gtk::Widget& widget, double initial, std::function<void()> onFrame);
    ~FrameAnimator();
    FrameAnimator(const FrameAnimator&) = delete;
    FrameAnimator& operator=(const FrameAnimator&) = delete;

    void animateTo(double target, Curve curve);
    void jumpTo(double value);
    double value() const;
    double target() const { return m_value.target(); }
    bool animating() const;

private:
    Gtk::Widget& m_widget;
    AnimatedValue m_value;
    std::function<void()> m_onFrame;
    guint m_tick = 0;
};

} // namespace vimek::gtk
