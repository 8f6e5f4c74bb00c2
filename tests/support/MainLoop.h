#pragma once

#include <functional>

namespace vimek {
class ManualTimeSource;
}

namespace vimek::test {

// Runs the default GLib main context until `done` holds. When nothing else is ready and a
// manual clock is given, its time is stepped forward so that its timers fire (the clock
// moves, the test does not sleep). Gives up after `wallSeconds` and returns false.
bool runMainLoopUntil(const std::function<bool()>& done, ManualTimeSource* time = nullptr, double wallSeconds = 20);

// The same without a manual clock: for waiting on the web engine, whose work runs in its
// own processes.
inline bool pumpMainLoopUntil(const std::function<bool()>& done, double wallSeconds = 20)
{
    return runMainLoopUntil(done, nullptr, wallSeconds);
}

// Lets the main loop run for a moment, to show that nothing more arrives.
void drainMainLoop(int milliseconds = 200);

} // namespace vimek::test
