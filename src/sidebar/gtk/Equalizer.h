#pragma once

#include <gtkmm/drawingarea.h>

namespace vimek {

// The small three-bar mark over a playing tab's icon. The bars rise and fall a few times a
// second; with the desktop's animations off they stand still.
class Equalizer final : public Gtk::DrawingArea {
public:
    Equalizer();
    ~Equalizer() override;

    bool still() const { return m_still; }
    // A bar's height in points at time `t` (seconds): between 3 and 8, or 6 when still.
    static double barHeight(double t, int index, bool still);

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    bool m_still = false;
    guint m_tick = 0;
    gint64 m_lastFrame = 0;
};

} // namespace vimek
