#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vimek {

class Browser;

// One command the palette can run, built for one window. `keys` only shows the shortcut;
// the main menu binds it.
struct Action {
    std::string id;
    std::string title;
    std::string sub;
    // A symbol name (ui/SymbolIcons turns it into an icon of the theme).
    std::string icon;
    std::string keys;
    // Further words the typed text is matched against, separated by spaces.
    std::string words;
    std::function<void()> run;
};

// Gives the commands another part of the browser adds to the palette of a window.
using PaletteCommandProvider = std::function<std::vector<Action>(Browser&)>;

// The process-wide providers, asked in the order they were appended. Only start-up code
// appends to it.
std::vector<PaletteCommandProvider>& paletteCommandProviders();

} // namespace vimek
