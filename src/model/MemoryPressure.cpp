#include "model/MemoryPressure.h"

#include "model/Browser.h"

#include <gio/gio.h>

namespace vimek {

namespace {

void onLowMemoryWarning(GMemoryMonitor*, GMemoryMonitorWarningLevel level, gpointer)
{
    // The monitor reports low, medium and critical. Only the critical level asks for every
    // background page to go; the milder ones keep the three most recently seen. Every level
    // lets the spare pages go.
    Browser::noteLowMemory();
    Browser::relieveMemoryPressure(level >= G_MEMORY_MONITOR_WARNING_LEVEL_CRITICAL);
}

} // namespace

void installMemoryPressureHandler()
{
    // Held for the life of the process: the signal must keep reaching windows opened later.
    static GMemoryMonitor* monitor = [] {
        GMemoryMonitor* m = g_memory_monitor_dup_default();
        if (m)
            g_signal_connect(m, "low-memory-warning", G_CALLBACK(onLowMemoryWarning), nullptr);
        return m;
    }();
    (void)monitor;
}

} // namespace vimek
