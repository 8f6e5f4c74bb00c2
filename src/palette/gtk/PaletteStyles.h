#pragma once

namespace vimek::gtk {

// The palette's look, installed on the display once.
void installPaletteStyles();

} // namespace vimek::gtk
