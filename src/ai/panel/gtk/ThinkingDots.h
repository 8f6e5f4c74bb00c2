#pragma once

#include "ui/gtk/LoopingAnimation.h"

#include <gtkmm/drawingarea.h>

namespace vimek::gtk {

// Three dots that pulse one after the other while an answer is awaited. Where the desktop
// turns animations off they show at full strength and keep still.
class ThinkingDots final : public Gtk::DrawingArea {
public:
    ThinkingDots();
    // Shown and pulsing, or hidden and still.
    void setActive(bool active);
    bool pulsing() const { return m_pulse.running(); }
    // How strongly dot 0, 1 or 2 shows now, from 0.3 to 1.
    double dotOpacity(int dot) const;

private:
    LoopingAnimation m_pulse{*this};
};

} // namespace vimek::gtk
