#pragma once

#include "ui/Color.h"

#include <gdkmm/texture.h>

#include <string>

namespace vimek::gtk {

// The process's grain tile: 160 × 160 opaque grey pixels of random levels, made on first
// use and the same for every window afterwards. Window backgrounds tile it over their
// material.
Glib::RefPtr<Gdk::Texture> noiseTexture();

// The tile as it shows laid over a background of the one colour `below` at `opacity`,
// as a CSS image ("url(data:image/png;base64,...)") for a stylesheet to tile. The last
// one made is kept, so a window that redraws in the same colour makes none.
std::string grainCss(const Color& below, double opacity);

} // namespace vimek::gtk
