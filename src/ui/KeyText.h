#pragma once

#include <string>
#include <string_view>

namespace vimek {

// How a key combination reads on screen: the modifiers Ctrl, Alt, Shift and Super in that
// order, then the key, joined by "+" ("Ctrl+Shift+T", "Alt+1", "Ctrl+/"). Takes a key as
// GTK writes it ("<Control><Shift>t"); the menu's hints, the shortcut list and the welcome
// tour all show keys through this one function, so they read the same everywhere. An empty
// text gives an empty text; a key name it does not know is shown as GTK names it. Minus
// is the typographic "−", as the palette shows it.
std::string keyText(std::string_view accelerator);

} // namespace vimek
