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

} // namespace vimek::gtk
