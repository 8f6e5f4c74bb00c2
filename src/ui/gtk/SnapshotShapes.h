#pragma once

#include <gtk/gtk.h>

namespace vimek::gtk {

// Fills `outline` with `color` as the toolkit's own colour in a rounded clip. The renderer
// lays such a fill straight onto the window, where a cairo drawing of the same shape would be
// a picture of its own, cleared, filled and then laid on.
void appendRoundedColor(GtkSnapshot* snapshot, const GskRoundedRect& outline, const GdkRGBA& color);

} // namespace vimek::gtk
