/*
 * Draws three dots in a row, asking the running pulse for each dot's opacity at every draw.
 */
#include "ai/panel/gtk/ThinkingDots.h"

#include "ui/Motion.h"
#include "ui/gtk/Accessibility.h"

#include <cmath>

namespace vimek::gtk {

namespace {

constexpr double dotSize = 5, dotGap = 4;

} // namespace

ThinkingDots::ThinkingDots()
{
    set_content_width(static_cast<int>(3 * dotSize + 2 * dotGap));
    set_content_height(static_cast<int>(dotSize));
    set_halign(Gtk::Align::START);
    set_valign(Gtk::Align::CENTER);
    setAccessibleLabel(*this, "Thinking");
    set_visible(false);
    set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int, int height) {
        for (int i = 0; i < 3; ++i) {
            cr->set_source_rgba(0.54, 0.42, 1.0, dotOpacity(i));
            // With size 5 and gap 4 the centres fall at 2.5, 11.5 and 20.5, filling the 23 pixels
            // requested.
            cr->arc(dotSize / 2 + i * (dotSize + dotGap), height / 2.0, dotSize / 2, 0, 2 * M_PI);
            cr->fill();
        }
    });
}

void ThinkingDots::setActive(bool active)
{
    set_visible(active);
    m_pulse.setRunning(active);
}

double ThinkingDots::dotOpacity(int dot) const
{
    if (!m_pulse.running())
        return 1.0;
    // A swing of 0 gives 0.3 and one of 1 gives 1.0; the offsets 0, 0.2 and 0.4 keep the dots out
    // of step.
    return 0.3 + 0.7 * easedSwing(m_pulse.elapsed(), 0.6, dot * 0.2);
}

} // namespace vimek::gtk
