/*
 * Queues a heap copy of the work as a one-shot GLib source, whose destroy notify frees it whether
 * or not it ran.
 */
#include "platform/MainLoopPost.h"

#include <glib.h>

namespace vimek {

void postToMainLoop(std::function<void()> work)
{
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

} // namespace vimek
