/*
 * Polls the GLib main context without blocking, so that a condition, a real-time deadline and a
 * manual clock can all be looked at between two events.
 */
#include "MainLoop.h"

#include "platform/ManualTimeSource.h"

#include <glib.h>

namespace vimek::test {

bool runMainLoopUntil(const std::function<bool()>& done, ManualTimeSource* time, double wallSeconds)
{
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(wallSeconds * 1e6);
    int idle = 0;
    while (!done()) {
        if (g_get_monotonic_time() > deadline)
            return false;
        if (g_main_context_iteration(nullptr, FALSE)) {
            idle = 0;
            continue;
        }
        // Only empty passes with a timer pending count: 20 of them sleep 500 microseconds each,
        // then the 21st moves the clock by 0.25 instead.
        if (time && time->pendingCount() > 0 && ++idle > 20) {
            time->advance(0.25);
            idle = 0;
            continue;
        }
        g_usleep(500);
    }
    return true;
}

void drainMainLoop(int milliseconds)
{
    gint64 end = g_get_monotonic_time() + milliseconds * 1000;
    while (g_get_monotonic_time() < end) {
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(1000);
    }
}

} // namespace vimek::test
