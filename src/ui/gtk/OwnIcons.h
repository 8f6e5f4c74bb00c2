#pragma once

namespace vimek::gtk {

// Adds the program's own symbolic icons (the few symbols Debian's themes draw no glyph
// for: a briefcase, a cup and saucer, a raised hand, a row of sliders) to the icon theme of
// the default display, so that they are looked up by name like any other. Runs once; later
// calls do nothing.
void addOwnIcons();

} // namespace vimek::gtk
