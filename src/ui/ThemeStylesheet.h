#pragma once

#include <string>

namespace vimek {

// The one stylesheet of the browser's own controls, for both colour schemes, made from the
// theme's colours and the controls' measures. A themed root view carries the class
// "vimek-themed" and one of "vimek-light" or "vimek-dark"; inside it every button, text
// field and checkbox that sets no look of its own gets the kit's. Widgets opt out of the
// default button look with "flat" or "vimek-chromeless"; prominent and destructive buttons
// add "vimek-prominent" and "vimek-destructive"; "vimek-small" and "vimek-large" choose the
// control size.
std::string themeStylesheet();

} // namespace vimek
