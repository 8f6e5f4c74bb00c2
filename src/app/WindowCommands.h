#pragma once

#include <optional>
#include <string>

namespace vimek {

class Browser;

// Carries out a main-menu command that acts on one window (the front window, found when
// the command runs). `target` is the numbered items' argument. Says whether the name is
// one of these commands; a command that finds no tab or page does nothing.
bool runWindowCommand(Browser& front, const std::string& action, std::optional<int> target);
// Whether runWindowCommand knows the action.
bool hasWindowCommand(const std::string& action);

} // namespace vimek
