#pragma once

#include <string>

namespace vimek {

// Files written elsewhere (a spaces file, another computer's sync file) may hold any text.
// Only pages the user could have opened become tabs: web addresses and about:blank, never
// a local file, a script address or another program's scheme.
bool importableTabAddress(const std::string& url);
// A space's colour from such a file: its own when it is "#RRGGBB", else the space
// palette's colour at `position`.
std::string importedSpaceColor(const std::string& color, size_t position);

} // namespace vimek
