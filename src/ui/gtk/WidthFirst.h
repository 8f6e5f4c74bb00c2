#pragma once

#include "ui/gtk/ChildHolder.h"

#include <gtkmm/widget.h>

namespace vimek::gtk {

// Holds one widget of wrapping text whose width does not depend on its height. A row of
// widgets asks each child for its width at the row's height; a wrapping label answers
// that by laying its text out over and over in search of the narrowest width that fits,
// which on a page of settings hints costs more than everything else together. This holder
// answers with the text's own minimum and natural widths and passes only height-for-width
// questions through.
class WidthFirst : public ChildHolder {
public:
    explicit WidthFirst(Gtk::Widget& child);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

};

} // namespace vimek::gtk
