#pragma once

#include <gdkmm/texture.h>

namespace vimek::gtk {

// The process's grain tile: 160 × 160 opaque grey pixels of random levels, made on first
// use and the same for every window afterwards. Window backgrounds tile it over their
// material.
Glib::RefPtr<Gdk::Texture> noiseTexture();

} // namespace vimek::gtk
