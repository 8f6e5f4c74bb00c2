#pragma once

#include <gtkmm/snapshot.h>

namespace vimek::gtk {

// The soft shadow of the tour's miniature window and of its page card: a rounded shape at
// (x, y), `w` by `h` with corners of radius `r`, under eight copies of itself each wider by
// an eighth of `radius` and `dy` lower, each of an eighth of `opacity`. Where `covered`, an
// opaque fill of the shape drawn next hides its middle, which is left out.
void appendPreviewShadow(const Glib::RefPtr<Gtk::Snapshot>& snapshot, double x, double y, double w, double h, double r,
    double opacity, double radius, double dy, bool covered);

} // namespace vimek::gtk
