#pragma once

#include "ui/Motion.h"
#include "ui/Theme.h"

#include <gdkmm/rgba.h>
#include <gtkmm/widget.h>

namespace vimek::gtk {

// Which colour scheme a themed root view draws in.
enum class SchemeChoice {
    Desktop, // follows the desktop's dark-style preference as it changes
    Light,
    Dark,
};

// The name the kit's stylesheet is installed under (see StyleSheets.h).
inline constexpr const char* themeStyleSheetName = "theme";

// Loads the kit's stylesheet on the default display, once for the process.
void installTheme();

// Themes a root view (a window's content, a panel, a dialog): every button, text field and
// checkbox inside it that sets no look of its own gets the kit's, in the chosen scheme.
void themed(Gtk::Widget& root, SchemeChoice scheme = SchemeChoice::Desktop);

// The scheme the desktop asks for now.
ColorScheme desktopScheme();
// The scheme a widget inside a themed root draws in (the desktop's outside one).
ColorScheme schemeOf(const Gtk::Widget& widget);
// Whether the desktop allows animations ("gtk-enable-animations").
MotionPreference motionPreference();

Gdk::RGBA toRgba(const Color& color);

// Time in seconds on the widget's frame clock, or the monotonic clock before it is shown.
double frameTime(const Gtk::Widget& widget);

} // namespace vimek::gtk
