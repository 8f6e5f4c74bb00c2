#pragma once

#include <gdkmm/texture.h>

#include <cairo.h>

#include <string>

namespace vimek::gtk {

// Paints the application icon in `style` (an AppIconStyle id) into the square of `size`
// pixels at the origin of `cr`: the plate with its drop shadow, the mark with its own
// shadow and highlight, and the rim. Unknown ids paint like "iridescent" without its glow.
void paintAppIcon(cairo_t* cr, const std::string& style, int size);

// The icon as a texture `size` pixels square, for widgets and the window icon.
Glib::RefPtr<Gdk::Texture> appIconTexture(const std::string& style, int size);

} // namespace vimek::gtk
