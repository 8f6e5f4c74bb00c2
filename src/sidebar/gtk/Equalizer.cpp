/*
 * Draws three round-ended bars whose heights come from the wall clock, while a frame-clock
 * callback asks for the redraws. With reduced motion no callback is added and the heights stay
 * constant.
 */
#include "sidebar/gtk/Equalizer.h"

#include "ui/Theme.h"
#include "ui/gtk/Theme.h"

#include <gdkmm/frameclock.h>

#include <gtk/gtk.h>

#include <cmath>

namespace vimek {

namespace {

constexpr int barWidth = 2;
constexpr int barGap = 1;
// The bars redraw at most this often (microseconds of the frame clock).
constexpr gint64 frameInterval = 180000;

} // namespace

Equalizer::Equalizer()
{
    set_content_width(9);
    set_content_height(8);
    set_can_target(false);
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr);
    m_still = gtk::motionPreference() == MotionPreference::Reduced;
    set_draw_func(sigc::mem_fun(*this, &Equalizer::draw));
    if (!m_still) {
        m_tick = add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>& clock) {
            gint64 now = clock->get_frame_time();
            // At 60 frames a second, the eleventh frame, about 183 ms after the last redraw, is
            // the first to pass.
            if (now - m_lastFrame >= frameInterval) {
                m_lastFrame = now;
                queue_draw();
            }
            return true;
        });
    }
}

Equalizer::~Equalizer()
{
    if (m_tick)
        remove_tick_callback(m_tick);
}

double Equalizer::barHeight(double t, int index, bool still)
{
    // At t = 0 the moving bars are 3, about 7.96 and about 4.28 high; the 1.7 offset keeps them
    // out of step.
    return still ? 6 : std::abs(std::sin(3 * t + 1.7 * index)) * 5 + 3;
}

void Equalizer::draw(const Cairo::RefPtr<Cairo::Context>& cr, int, int height)
{
    double t = m_still ? 0 : g_get_real_time() / 1e6;
    cr->set_source_rgba(themeAccent.red, themeAccent.green, themeAccent.blue, themeAccent.alpha);
    for (int i = 0; i < 3; ++i) {
        double h = std::min<double>(barHeight(t, i, m_still), height);
        double x = i * (barWidth + barGap), y = height - h, r = barWidth / 2.0;
        // Half circles at top and bottom; Cairo joins them with the straight sides.
        cr->arc(x + r, y + r, r, M_PI, 2 * M_PI);
        cr->arc(x + r, y + h - r, r, 0, M_PI);
        cr->close_path();
        cr->fill();
    }
}

} // namespace vimek
