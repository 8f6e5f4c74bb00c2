#pragma once

#include <gtkmm/widget.h>

namespace vimek::gtk {

// A widget's animation that loops for as long as something goes on (a run, an answer
// being awaited): the widget redraws every frame while it runs. Where the desktop turns
// animations off it never runs, and the widget draws its still picture.
class LoopingAnimation {
public:
    explicit LoopingAnimation(Gtk::Widget& widget);
    ~LoopingAnimation();
    LoopingAnimation(const LoopingAnimation&) = delete;
    LoopingAnimation& operator=(const LoopingAnimation&) = delete;

    // Starts the loop from its beginning, or stops it; starting a running loop changes
    // nothing.
    void setRunning(bool on);
    bool running() const { return m_tick != 0; }
    // Seconds since the loop started, by the widget's frame clock; 0 while stopped.
    double elapsed() const;

private:
    Gtk::Widget& m_widget;
    guint m_tick = 0;
    double m_start = 0;
};

} // namespace vimek::gtk
