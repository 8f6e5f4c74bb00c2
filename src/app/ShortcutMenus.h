#pragma once

#include "settings/ShortcutList.h"

#include <vector>

namespace vimek {

// The main menu as the shortcut list reads it: each command with the key the menu shows.
std::vector<ShortcutMenu> shortcutMenus();

} // namespace vimek
