#pragma once

namespace vimek::gtk {

// Keeps a window that closes from lending its pictures to the windows drawn after it.
//
// The toolkit's GL renderer (GTK 4.8) keeps one store of pictures for all the windows of a
// display: what it drew of a cairo drawing, or of a part it had to draw on its own first
// (a see-through group, a rounded clip), filed under the address of that part of the frame
// and kept until the frame after next. A window that closes frees its parts at once, and
// the next window to draw, new or already open, makes its own parts in the same memory.
// Where one of them lands where a closed window's part was, the renderer takes it for the
// part it drew before and shows that part's picture in its place: a shadow's corner where a
// body should be, another window's text in a button. Popovers, menus and tooltips are
// windows to the toolkit, so closing one of them does the same.
//
// From the first call on, every window the toolkit closes while drawing with GL has the
// renderer draw one empty frame before it goes, so that the closed window's pictures are
// a frame old when any other window draws next, and the renderer lets them go first.
// Call it once the toolkit has started; later calls do nothing.
void forgetPicturesOfClosedWindows();

} // namespace vimek::gtk
