#pragma once

#include "model/Overlay.h"
#include "palette/PaletteItem.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
struct PaletteTargets;

// What the rows are built from: the palette's state and its window.
struct PaletteContext {
    Browser& window;
    const PaletteTargets& targets;
    PaletteMode mode = PaletteMode::Search;
    std::string q;
    std::vector<std::string> suggestions;
    std::optional<std::string> completion;
};

// The groups of rows the palette shows for its text, in order: recent and closed tabs
// with a few actions for empty text, commands after ">", the AI rows after "?", and the
// search row with the matching tabs, history, bookmarks, suggestions, commands and site
// shortcuts for anything else. Keeps nothing between calls.
std::vector<PaletteGroup> buildPaletteItems(const PaletteContext& palette);

// The text with spaces and tabs trimmed from both ends (newlines stay).
std::string trimmedPaletteText(std::string_view text);

// Whether the text reads as a command over tabs ("close all news tabs").
bool looksLikeTabCommand(std::string_view text);

} // namespace vimek
