#pragma once

namespace vimek::gtk {

// Keeps a window that closes from lending its pictures to the windows drawn after it.
//
// The toolkit's GL renderer (GTK 4.8) keeps one store of pictures for all the windows of a
// display: what it drew of each cairo drawing, as the browser's own painted parts are, filed
// under the address of that part of the frame and kept until the frame after next begins.
// A window that closes frees its parts at once, and the next window to draw, new or already
// open, makes its own parts in the same memory. Where one of them lands where a closed
// window's drawing was, the renderer takes it for that drawing and shows its picture instead,
// stretched to the new part's place: a piece of shadow where the miniature window's page
// should be. Popovers, menus and tooltips are windows to the toolkit, so one that goes away
// does the same.
//
// From the first call on, every window the toolkit closes while drawing with GL has the
// renderer draw one empty frame before it goes: the next frame of any window is then the
// second after the closed window's last, and the renderer lets its pictures go as it begins.
// Call it before the first window closes, with or without a display; later calls do
// nothing.
void forgetPicturesOfClosedWindows();

} // namespace vimek::gtk
