#pragma once

#include <gtkmm/widget.h>

namespace vimek::gtk {

// Holds one widget at `width` wherever there is room for it, narrower (down to the child's
// own minimum) where there is not, whatever the child's content would like: a column of a
// page keeps its width with a title of 500 characters or of three, and gives way in a
// narrow window instead of widening it.
class NaturalWidth : public Gtk::Widget {
public:
    NaturalWidth(Gtk::Widget& child, int width);
    ~NaturalWidth() override;

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    void release();

    Gtk::Widget* m_child;
    int m_width;
    sigc::connection m_destroyed;
};

} // namespace vimek::gtk
