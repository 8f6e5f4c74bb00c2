#pragma once

#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/box.h>
#include <gtkmm/snapshot.h>

#include <functional>

namespace vimek::gtk {

// Draws what `draw` draws scaled by `scale` about the centre of `widget`.
void snapshotScaled(Gtk::Widget& widget, const Glib::RefPtr<Gtk::Snapshot>& snapshot, double scale,
    const std::function<void()>& draw);

// A box that grows about its centre to `grownScale` while the pointer is over it, or over
// the widget it watches instead (the button around it, say). It moves with the kit's shared
// spring, or lands at once when the desktop turns animations off. Only the drawing grows:
// the layout around it stays put.
class HoverGrow : public Gtk::Box {
public:
    explicit HoverGrow(double grownScale, Gtk::Orientation orientation = Gtk::Orientation::VERTICAL, int spacing = 0);

    // Hover is read from `area` rather than from the box itself.
    void watch(Gtk::Widget& area);
    void setHover(bool hover);

    double scale() const { return m_scale.value(); }
    double restingScale() const { return m_scale.target(); }

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    double m_grown;
    FrameAnimator m_scale{*this, 1.0, [this] { queue_draw(); }};
    bool m_watching = false;
};

} // namespace vimek::gtk
