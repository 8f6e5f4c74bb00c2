#pragma once

namespace vimek {

// Listens to the desktop's low-memory warnings for the whole process and answers each with
// the windows' memory-pressure response. The first call installs the listener; later calls
// do nothing, so every window may ask.
void installMemoryPressureHandler();

} // namespace vimek
