#pragma once

#include "ui/gtk/WidthFirst.h"

#include <gdk/gdk.h>

namespace vimek::gtk {

// Holds the tour's column of steps, texts and buttons: its width never depends on the
// window's height (see WidthFirst). Put into a window already on screen, the toolkit asks
// the window's size of everything in it once before the frame that first draws the tour,
// while the column's texts are still in the toolkit's default look: the frame then styles
// them and asks again, and the first answers were work thrown away. Until that frame the
// column answers that it asks for no room; the frame asks it again, styled.
class WelcomeColumnHolder : public WidthFirst {
public:
    explicit WelcomeColumnHolder(Gtk::Widget& column);
    ~WelcomeColumnHolder() override;

protected:
    void on_map() override;
    void on_unmap() override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;

private:
    void stopWaiting();

    GdkFrameClock* m_clock = nullptr;
    gulong m_beforePaint = 0;
};

} // namespace vimek::gtk
