#pragma once

#include <functional>
#include <string>

namespace vimek {

// Gives the palette the program's stores, clipboard and the other subsystems it reaches.
// Targets the program does not have yet stay empty, and the palette leaves their rows out.
// `runAction` runs one of the application's own named actions (new window, default
// browser…); `hasAction` says which it has.
// `reloadBlockers` rebuilds and installs the content-blocking list.
void connectPaletteTargets(std::function<void(const std::string&)> runAction, std::function<bool(const std::string&)> hasAction,
    std::function<void()> reloadBlockers);

} // namespace vimek
