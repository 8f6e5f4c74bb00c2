#pragma once

#include <gtkmm/widget.h>

#include <vector>

namespace vimek::gtk {

// Lays its children out in a row, each at its natural width, and starts another row below
// where the width runs out: a line of controls that would hold a narrow window wider than
// it is goes on over two lines instead. A child that expands takes its share of what its
// row leaves. Right to left, the rows run from the right.
class WrapBox : public Gtk::Widget {
public:
    explicit WrapBox(int spacing = 6, int lineSpacing = 6);
    ~WrapBox() override;

    void append(Gtk::Widget& child);
    // How many rows the children took at the last layout.
    int rowCount() const { return m_rows; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    struct Placed {
        Gtk::Widget* child;
        int x, y, width, height;
    };
    // Where each shown child goes at `width`, and the height all of them take.
    std::vector<Placed> place(int width, int& height) const;
    void release();

    std::vector<Gtk::Widget*> m_children;
    int m_spacing;
    int m_lineSpacing;
    int m_rows = 0;
    sigc::connection m_destroyed;
};

} // namespace vimek::gtk
