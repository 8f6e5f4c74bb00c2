#pragma once

#include "platform/Uuid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// A row's icon: a symbol, drawn in the accent colour for the AI rows, or the favicon of
// the tab a tab row stands for.
struct PaletteIcon {
    std::string symbol;
    bool accent = false;
    std::optional<Uuid> tab;
};

// One row of the palette. `id` is unique within one build; its prefix tells the kind
// ("t:" tab, "c:" closed tab, "a:" command, "h:" history, "b:" bookmark, "s:" suggestion,
// "sc:" site shortcut).
struct PaletteItem {
    std::string id;
    // What the row leads to; the palette may load it ahead while the row is selected.
    std::optional<std::string> url;
    PaletteIcon icon;
    std::string title;
    std::string sub;
    // A shortcut shown at the row's end (command rows only).
    std::string keys;
    // Choosing the row; true asks for a new tab.
    std::function<void(bool newTab)> run;
};

// A titled group of rows; the title is its id.
struct PaletteGroup {
    std::string id;
    std::vector<PaletteItem> items;
};

} // namespace vimek
