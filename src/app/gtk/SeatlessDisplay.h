#pragma once

namespace vimek::gtk {

// Under a Wayland compositor that offers no seat (a headless or kiosk one: no keyboard, no
// pointer), the web engine asks the missing seat for the keyboard's modifiers and Caps Lock
// at every page it shows, and the toolkit logs a critical each time. There is no keyboard
// state to ask for then: this says once that the display has no keyboard and keeps that
// one critical out of the log. Every other message is written as before. Called once,
// before the application opens the display.
void quietSeatlessKeyboardQueries();

} // namespace vimek::gtk
