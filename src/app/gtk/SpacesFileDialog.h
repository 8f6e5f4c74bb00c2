#pragma once

#include "app/SpacesExchange.h"

namespace Gtk {
class Window;
}

namespace vimek {

// The desktop's file chooser for the spaces file, over `parent` when there is one. GTK's
// chooser has no message line: the request's message becomes the chooser's filter name.
void chooseSpacesFile(Gtk::Window* parent, const SpacesFileRequest& request, ChosenFile answer);

} // namespace vimek
