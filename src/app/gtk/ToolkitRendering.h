#pragma once

#include "app/RenderingChoice.h"

#include <gtkmm/application.h>

namespace vimek::gtk {

// The renderer string of a GL context made on the default display, or none when the
// display gives no GL. Needs an open display.
std::optional<std::string> displayGLRenderer();

// Chooses how the browser draws (chooseRendering) from the display's GL and the user's
// GSK_RENDERER, and asks the toolkit for the chosen renderer. Call once the display is
// open and before the first window is shown.
RenderingChoice applyRenderingChoice(Gtk::Application& application);

// On a machine without a graphics device, keeps the toolkit and the engine from loading
// the CPU rasteriser's GL driver at all: the toolkit would load it as the display opens,
// in the browser and in every web process, only for the browser to draw with cairo and
// without GL compositing anyway (chooseRendering). A renderer or toolkit debugging the
// user asked for is left alone. Call before the toolkit opens the display.
void skipGLWithoutGraphicsDevice();

} // namespace vimek::gtk
