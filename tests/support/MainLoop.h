#pragma once

#include <functional>

namespace vimek::test {

// Iterates the default main context until `done` holds or `seconds` of real time passed;
// answers whether it held. For waiting on the web engine, whose work runs in its own processes.
bool pumpMainLoopUntil(const std::function<bool()>& done, double seconds = 20);

} // namespace vimek::test
