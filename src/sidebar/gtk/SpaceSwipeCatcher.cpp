#include "sidebar/gtk/SpaceSwipeCatcher.h"

namespace vimek {

SpaceSwipeCatcher::SpaceSwipeCatcher(Gtk::Widget& widget, std::function<void(int)> step)
    : m_step(std::move(step))
{
    m_controller = Gtk::EventControllerScroll::create();
    m_controller->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    // Capture phase: the column sees the gesture before the scrolled list inside uses it.
    m_controller->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    m_controller->signal_scroll_begin().connect([this] {
        m_inGesture = true;
        // The controller only hears gestures that begin over its widget.
        m_recognizer.feed({SwipeScroll::Phase::Began, 0, 0, true, false, true, false});
    });
    m_controller->signal_scroll().connect(
        [this](double dx, double dy) {
            SwipeScroll e{SwipeScroll::Phase::Changed, dx, dy, m_inGesture, false, true, false};
            if (auto s = m_recognizer.feed(e))
                m_step(*s);
            return false;
        },
        false);
    m_controller->signal_scroll_end().connect([this] {
        m_inGesture = false;
        m_recognizer.feed({SwipeScroll::Phase::Ended, 0, 0, true, false, true, false});
    });
    widget.add_controller(m_controller);
}

} // namespace vimek
