#pragma once

#include <gtkmm/widget.h>

namespace vimek::gtk {

// Holds one widget at a size of its own: the holder asks for no more than `width` (and
// `height`, unless it is -1), whatever the child would like: a panel whose widest row would
// have it wider (a long line that ellipsizes, a list of suggestions) ellipsizes, wraps or
// scrolls it within; a picture several times the window's size shows as a thumbnail. It
// asks for more only where the child cannot be smaller.
class SizeCap : public Gtk::Widget {
public:
    SizeCap(Gtk::Widget& child, int width, int height = -1);
    ~SizeCap() override;

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    void release();

    Gtk::Widget* m_child;
    int m_width;
    int m_height;
    sigc::connection m_destroyed;
};

} // namespace vimek::gtk
