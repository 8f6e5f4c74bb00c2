#include "sidebar/gtk/SpaceSwipeCatcher.h"

#include <gdkmm/device.h>

namespace vimek {

namespace {

// What the controller knows about the event it is handling now.
ScrollReport report(Gtk::EventControllerScroll& controller, SwipeScroll::Phase phase, double dx, double dy)
{
    ScrollReport r;
    r.phase = phase;
    r.dx = dx;
    r.dy = dy;
    r.unit = gtk_event_controller_scroll_get_unit(controller.gobj()) == GDK_SCROLL_UNIT_WHEEL ? ScrollUnit::Wheel
                                                                                             : ScrollUnit::Surface;
    auto device = controller.get_current_event_device();
    r.touchpad = device && device->get_source() == Gdk::InputSource::TOUCHPAD;
    return r;
}

} // namespace

SpaceSwipeCatcher::SpaceSwipeCatcher(Gtk::Widget& widget, std::function<void(int)> step)
    : m_step(std::move(step))
{
    m_controller = Gtk::EventControllerScroll::create();
    m_controller->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    // Capture phase: the column sees the gesture before the scrolled list inside uses it.
    m_controller->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    m_controller->signal_scroll_begin().connect(
        [this] { take(report(*m_controller, SwipeScroll::Phase::Began, 0, 0)); });
    m_controller->signal_scroll().connect(
        [this](double dx, double dy) {
            take(report(*m_controller, SwipeScroll::Phase::Changed, dx, dy));
            return false;
        },
        false);
    m_controller->signal_scroll_end().connect(
        [this] { take(report(*m_controller, SwipeScroll::Phase::Ended, 0, 0)); });
    widget.add_controller(m_controller);
}

void SpaceSwipeCatcher::take(ScrollReport scroll)
{
    // The controller only hears gestures that begin over its widget; a scroll outside a
    // gesture (a wheel without scroll-begin) counts as one that did not.
    if (scroll.phase == SwipeScroll::Phase::Began)
        m_inGesture = true;
    scroll.inside = m_inGesture;
    if (scroll.phase == SwipeScroll::Phase::Ended) {
        m_inGesture = false;
        scroll.inside = true;
    }
    if (auto s = m_recognizer.feed(swipeScroll(scroll)))
        m_step(*s);
}

} // namespace vimek
