#pragma once

#include <gdkmm/texture.h>

#include <string>

namespace vimek::gtk {

// The process's grain tile: 160 × 160 opaque grey pixels of random levels, made on first
// use and the same for every window afterwards. Window backgrounds tile it over their
// material.
Glib::RefPtr<Gdk::Texture> noiseTexture();

// The same tile as a CSS image ("url(data:image/png;base64,...)"), made once, for the
// stylesheets that lay the grain over a background.
const std::string& noiseTextureCss();

} // namespace vimek::gtk
