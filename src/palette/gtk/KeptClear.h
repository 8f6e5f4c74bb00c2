#pragma once

#include "ui/gtk/ChildHolder.h"

#include <gtkmm/widget.h>

#include <functional>

namespace vimek::gtk {

// Holds one widget over its whole area, laid out in the part of that area beside another
// widget that must stay uncovered while it is on screen (the assistant panel beside the
// page), on whichever side that one is. Where the part beside it is too narrow for the
// child's minimum, the child reaches over it only as far as it must. The child's own
// margins and alignment place it inside that part.
class KeptClear : public ChildHolder {
public:
    explicit KeptClear(Gtk::Widget& child);

    // What to keep clear of, asked at each layout; none or an unmapped widget: nothing.
    // The owner calls queue_allocate() when that widget comes or goes.
    void keepClearOf(std::function<const Gtk::Widget*()> side) { m_side = std::move(side); }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;
    // Only the child takes the pointer: a press on the rest of the area goes on to what
    // lies under it.
    bool contains_vfunc(double x, double y) const override;

private:
    std::function<const Gtk::Widget*()> m_side;
};

} // namespace vimek::gtk
