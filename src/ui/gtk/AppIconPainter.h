#pragma once

#include <gdkmm/texture.h>

#include <cairo.h>

#include <string>
#include <vector>

namespace vimek::gtk {

// Paints the application icon in `style` (an AppIconStyle id) into the square of `size`
// pixels at the origin of `cr`: the plate with its drop shadow, the mark with its own
// shadow and highlight, and the rim. Unknown ids paint like "iridescent" without its glow.
void paintAppIcon(cairo_t* cr, const std::string& style, int size);

// The icon's pixels `size` square, premultiplied and in native byte order (the toolkit's
// default memory layout). Painting them touches nothing of the toolkit: any thread may.
struct AppIconPixels {
    std::vector<unsigned char> data;
    int size = 0;
    int stride = 0;
};
AppIconPixels appIconPixels(const std::string& style, int size);

// The icon as a texture `size` pixels square, for widgets and the window icon.
Glib::RefPtr<Gdk::Texture> appIconTexture(const std::string& style, int size);
Glib::RefPtr<Gdk::Texture> appIconTexture(const AppIconPixels& pixels);

} // namespace vimek::gtk
