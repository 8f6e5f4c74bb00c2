#include "ui/gtk/WidthFirst.h"

namespace vimek::gtk {

WidthFirst::WidthFirst(Gtk::Widget& child)
    : Glib::ObjectBase("VimekWidthFirst")
    , ChildHolder(child)
{
}

Gtk::SizeRequestMode WidthFirst::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void WidthFirst::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (!held())
        return;
    const int asked = orientation == Gtk::Orientation::HORIZONTAL ? -1 : forSize;
    held()->measure(orientation, asked, minimum, natural, minimumBaseline, naturalBaseline);
    // The text stands centred in its row, never on a baseline. A row that lined its
    // children up on their baselines once it is given a width would ask for more height
    // then than before (GTK warns of overlapping widgets).
    minimumBaseline = naturalBaseline = -1;
}

void WidthFirst::size_allocate_vfunc(int width, int height, int baseline)
{
    if (held())
        held()->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

} // namespace vimek::gtk
