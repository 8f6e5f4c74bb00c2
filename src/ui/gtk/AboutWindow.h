#pragma once

#include "ui/AboutText.h"
#include "ui/ContentBlockingStatus.h"
#include "ui/UpdateService.h"

#include <gtkmm/window.h>

namespace vimek::gtk {

class AboutCard;

// Opens the About window, making it on first use, and brings it to the front. It is one
// fixed-size window for the whole run, movable by its background, with only a close
// button; closing it hides it, and the next opening shows the same window and card. The
// version, the update service and the content-blocking status (none: not shown) of the
// first opening are the ones it keeps.
Gtk::Window& showAboutWindow(const AboutVersion& version, UpdateService& updater,
    ContentBlockingStatus* blocking = nullptr);

// The About window once it was made.
Gtk::Window* aboutWindow();
AboutCard* aboutCard();

} // namespace vimek::gtk
