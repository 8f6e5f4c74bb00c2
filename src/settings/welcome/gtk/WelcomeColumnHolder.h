#pragma once

#include "ui/gtk/WidthFirst.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

namespace vimek::gtk {

// Holds the tour's column of steps, texts and buttons: its width never depends on the
// window's height (see WidthFirst). Put into a window already on screen, the toolkit asks
// the window's size of everything in it before the frame that first draws the tour styles
// it, and again in that frame once it has styled it: the frame first works out the window's
// least size, with each text's look as it stood when the text was made, then styles the new
// widgets, which asks every text again. The first answers are work thrown away, a good part
// of the frame where the texts wrap. Until the column is styled it answers that it asks for
// no room; the styling asks it again.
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
    static void styled(GtkWidget* widget, GtkCssStyleChange* change);

    GdkFrameClock* m_clock = nullptr;
    gulong m_afterPaint = 0;
};

} // namespace vimek::gtk
