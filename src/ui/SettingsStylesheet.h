#pragma once

#include <string>

namespace vimek {

// The style rules of the settings page and its building blocks (sections, cards, rows), in
// both colour schemes; part of the kit's stylesheet.
std::string settingsStylesheet();

} // namespace vimek
