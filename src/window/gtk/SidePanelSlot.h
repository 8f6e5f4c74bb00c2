#pragma once

#include <gtkmm/box.h>
#include "ui/gtk/ChildHolder.h"

#include <gtkmm/widget.h>

#include <vector>

namespace vimek::gtk {

// Holds the assistant panel beside the page at one width, whatever the panel shows (a run
// card, the agent's chips, a wide table): the page does not reflow when the panel changes
// mode. Where the window is too narrow for the column, a page and the panel side by side,
// the slot asks for no room of its own and the panel keeps at least `least` points,
// covering the page's trailing edge rather than holding the window wider than the screen.
// It covers the page below the shown one of `bars`, so the window's own buttons and menu stay in reach.
class SidePanelSlot : public ChildHolder {
public:
    SidePanelSlot(Gtk::Widget& panel, int width, int least, std::vector<const Gtk::Widget*> bars);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    int m_width;
    int m_least;
    std::vector<const Gtk::Widget*> m_bars;
};

// The column of the window's bar and the page beside the panel: it likes no more width than
// it needs, so the panel gets its width first and the page takes the rest (it expands).
class PageSideBox : public Gtk::Box {
public:
    PageSideBox();

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
};

} // namespace vimek::gtk
