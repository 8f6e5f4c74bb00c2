#pragma once

namespace Gtk {
class Window;
}

namespace vimek::gtk {

// Keeps a click whole while the window lays itself out between its press and its release.
// After a layout the toolkit makes up a motion event from where the pointer stands and which
// buttons are down at that moment. A quick click has often been released by then, though its
// release is still on the way, and that motion in the middle of the press ends the click: the
// row, the card or the button under it never sees one. The window drops made-up motion while
// a press waits for its release; the pointer stood still meanwhile, so nothing under it needs
// to learn where it is.
void keepClicksWholeAcrossLayout(Gtk::Window& window);

} // namespace vimek::gtk
