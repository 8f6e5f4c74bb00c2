#pragma once

#include "sidebar/SpaceSwipeRecognizer.h"

#include <gtkmm/eventcontrollerscroll.h>
#include <gtkmm/widget.h>

#include <functional>

namespace vimek {

// Watches two-finger scrolling over a widget and calls `step` with +1 or -1 once per
// sideways swipe. It only looks: scroll events still reach the views inside. GTK brackets
// smooth scrolling with scroll-begin and scroll-end; only a touchpad's counts, and kinetic
// scrolling is not asked for, so neither a wheel nor coasting ever steps.
class SpaceSwipeCatcher {
public:
    SpaceSwipeCatcher(Gtk::Widget& widget, std::function<void(int)> step);

    Glib::RefPtr<Gtk::EventControllerScroll> controller() const { return m_controller; }

    // Handles one scroll event as the controller read it. Tests call it with touchpad
    // reports, which no test display can make.
    void take(ScrollReport scroll);

private:
    SpaceSwipeRecognizer m_recognizer;
    bool m_inGesture = false;
    std::function<void(int)> m_step;
    Glib::RefPtr<Gtk::EventControllerScroll> m_controller;
};

} // namespace vimek
