#pragma once

namespace vimek::gtk {

// Loads the stylesheet of the window views (page card, pill, toast, icon buttons) once for
// the process, above the kit's theme.
void installWindowStyles();

} // namespace vimek::gtk
