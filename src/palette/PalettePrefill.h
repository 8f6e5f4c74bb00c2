#pragma once

#include <sigc++/signal.h>

#include <string>

namespace vimek {

class Browser;

// Opens the window's palette in search mode and, a moment later, puts `text` into its
// field ("? " for Ask This Page, "?? " for Browse for Me): the palette that ran the row
// has closed and opened again by then.
void openPalettePrefilled(Browser& window, const std::string& text);
// The text for a window's open palette; the palette's view listens.
sigc::signal<void(Browser&, const std::string&)>& palettePrefillRequested();

} // namespace vimek
