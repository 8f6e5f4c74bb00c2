#pragma once

namespace vimek {

// Gives the palette the program's stores, clipboard and the other subsystems it reaches.
// Targets the program does not have yet stay empty, and the palette leaves their rows out.
void connectPaletteTargets();

} // namespace vimek
