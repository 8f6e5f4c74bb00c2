#pragma once

namespace vimek::gtk {

// Loads the stylesheet of the window views (page card, pill, toast, icon buttons) once for
// the process, above the kit's theme.
void installWindowStyles();

// Rounds the page card, and what fills it, by the stored "pageRadius" in points: 0 to 18,
// anything else held to that range. One look for every window, redrawn at once.
void showPageRadius(double radius);

} // namespace vimek::gtk
