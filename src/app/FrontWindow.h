#pragma once

namespace vimek {

class Browser;

// The window that menu commands, links from other applications and the palette act on:
// the window whose model is `keyWindow` (the focused browser window, null when none has
// the focus), else the first ordinary window, else the first window, else none.
Browser* frontBrowser(const Browser* keyWindow);

} // namespace vimek
