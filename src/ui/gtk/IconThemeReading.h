#pragma once

namespace vimek::gtk {

// Reads the default display's icon theme (the folders of the desktop's theme, of hicolor and
// of the application's resources) on a worker thread, so that the first window's first icon
// does not wait for it on the main thread. Call once the toolkit has started; the theme's own
// lock keeps a lookup that comes meanwhile waiting for the reading, never reading half of it.
// A later change to the theme's folders throws the reading away, so call it after them.
void readIconThemeInBackground();

} // namespace vimek::gtk
