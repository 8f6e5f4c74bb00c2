#pragma once

#include <functional>

namespace vimek {

// Runs `work` once on a later turn of the default main loop, never inside the call that
// posts it, so a caller always holds what it was given before any callback runs. Work the
// loop never reaches is freed with it.
void postToMainLoop(std::function<void()> work);

} // namespace vimek
