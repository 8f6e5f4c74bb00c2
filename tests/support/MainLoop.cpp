#include "MainLoop.h"

#include <glib.h>

namespace vimek::test {

bool pumpMainLoopUntil(const std::function<bool()>& done, double seconds)
{
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * G_USEC_PER_SEC);
    while (!done()) {
        if (g_get_monotonic_time() > deadline)
            return false;
        g_main_context_iteration(nullptr, FALSE);
        if (!done())
            g_usleep(1000);
    }
    return true;
}

} // namespace vimek::test
