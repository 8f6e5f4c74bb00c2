#pragma once

#include "window/gtk/SplitDivider.h"
#include "window/gtk/SplitPane.h"

#include <gtkmm/widget.h>

namespace vimek::gtk {

// Two tabs side by side: the left pane takes the window's share of the width that the
// divider leaves, the divider its 8 points, the right pane the rest.
class SplitPanes : public Gtk::Widget {
public:
    SplitPanes(Browser& browser, const WindowContext& context);
    ~SplitPanes() override;

    // Shows the two tabs, or nothing (both null) while the window shows no split.
    void show(Tab* left, Tab* right);
    SplitPane& left() { return m_left; }
    SplitPane& right() { return m_right; }
    SplitDivider& divider() { return m_divider; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    Browser& m_browser;
    SplitPane m_left;
    SplitDivider m_divider;
    SplitPane m_right;
    double m_laidOutRatio = -1;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
