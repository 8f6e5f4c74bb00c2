#pragma once

#include <gtkmm/label.h>

namespace vimek::gtk {

// The small "BETA" badge beside the product's name. It keeps its own size: a tight row can
// neither squeeze nor stretch it.
class BetaPill : public Gtk::Label {
public:
    BetaPill();

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
};

} // namespace vimek::gtk
