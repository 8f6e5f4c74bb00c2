#pragma once

#include <gtkmm/box.h>

namespace vimek::gtk {

// Holds one child at the width it is given, up to `maximum`, aligned to the leading edge,
// with `inset` points free on either side. Where the width is short, the insets give way
// first, down to `leastInset`, before the child is made narrower.
class WidthLimit : public Gtk::Box {
public:
    WidthLimit(Gtk::Widget& child, int maximum, int inset = 0, int leastInset = 0);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    // The inset at a given width of the holder.
    int insetAt(int width) const;

    Gtk::Widget& m_child;
    int m_maximum;
    int m_inset;
    int m_leastInset;
};

} // namespace vimek::gtk
