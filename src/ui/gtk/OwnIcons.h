#pragma once

namespace vimek::gtk {

// Makes the program's own symbolic icons (the few symbols Debian's themes draw no glyph
// for: a briefcase, a cup and saucer, a raised hand, a row of sliders) known to GLib's
// resources, under "/org/vimek/Browser/icons". Needs no display; runs once.
void registerOwnIcons();

// Adds those icons to the icon theme of the default display, so that they are looked up by
// name like any other. Runs once; later calls do nothing.
void addOwnIcons();

} // namespace vimek::gtk
