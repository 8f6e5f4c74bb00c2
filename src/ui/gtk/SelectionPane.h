#pragma once

#include "ui/SurfaceLook.h"

#include <gtkmm/snapshot.h>

namespace vimek::gtk {

// Paints the raised surface of a selected row behind the row's content, `opacity` of the
// way in (the selection fades as it moves from row to row).
void paintSelection(const Glib::RefPtr<Gtk::Snapshot>& snapshot, int width, int height, const SelectionLook& look,
    double opacity);

} // namespace vimek::gtk
