#pragma once

#include "palette/Action.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
struct PaletteTargets;

// Every command the palette offers in this window, in catalogue order, built afresh.
std::vector<Action> paletteCommands(Browser& window, const PaletteTargets& targets);

// The commands on the window's tabs (clear, archive, favorite, rename, close others…),
// added to the catalogue as a provider once the first window is shown.
std::vector<Action> tabPaletteCommands(Browser& window);

// The clipboard's text when it is an address the browser can open: trimmed, under 2048
// characters, one word, and turned into a web, file or about: address. Script and data
// addresses never come back, so "Paste and Go" can only open a page.
std::optional<std::string> clipboardURLCandidate(const PaletteTargets& targets);

} // namespace vimek
