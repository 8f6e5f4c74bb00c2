#pragma once

#include "ui/gtk/ChildHolder.h"

#include <gtkmm/widget.h>

namespace vimek::gtk {

// The bounds a NaturalSize keeps its child's natural size within; -1 leaves a side free.
struct NaturalBounds {
    int leastWidth = -1;
    int mostWidth = -1;
    int mostHeight = -1;

    friend bool operator==(const NaturalBounds&, const NaturalBounds&) = default;

    // Exactly `width` wherever there is room, whatever the child's content would like.
    static constexpr NaturalBounds width(int width) { return {width, width, -1}; }
    // No more than `width` (and `height`, unless it is -1).
    static constexpr NaturalBounds atMost(int width, int height = -1) { return {-1, width, height}; }
};

// Holds one widget at a size of its own: the holder asks for a natural size within its
// bounds, whatever the child would like, and never less than the child's minimum. A column
// of a page held at one width keeps it with a title of 500 characters or of three, and gives
// way in a narrow window instead of widening it; a panel whose widest row would have it
// wider ellipsizes, wraps or scrolls it within; a picture several times the window's size
// shows as a thumbnail.
class NaturalSize : public ChildHolder {
public:
    NaturalSize(Gtk::Widget& child, NaturalBounds bounds);

    // Holds the child within other bounds from now on (a row shown again for another node).
    void setBounds(NaturalBounds bounds);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    NaturalBounds m_bounds;
};

} // namespace vimek::gtk
