#pragma once

#include "model/BrowserServices.h"

namespace Gtk {
class Window;
}

namespace vimek {

// Fills the parts of the window models' services that come from the library and the
// engine: visits go to the shared history, the sync file reads the shared bookmarks.
void connectLibraryServices(BrowserServices& services);

// What every new window gets from the engine once it is on screen: the key routing of
// sites that own their shortcuts, and (for the first window) the spare page made once its
// pages have loaded, so the next new tab opens without waiting for a web process.
void windowShown(Browser& model, Gtk::Window& window, bool firstWindow);

} // namespace vimek
