#pragma once

#include <gtkmm/box.h>

namespace vimek::gtk {

// Holds one child at the width it is given, up to `maximum`, aligned to the leading edge.
class WidthLimit : public Gtk::Box {
public:
    WidthLimit(Gtk::Widget& child, int maximum);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    Gtk::Widget& m_child;
    int m_maximum;
};

} // namespace vimek::gtk
