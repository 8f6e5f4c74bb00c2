#include "ui/gtk/IconThemeReading.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

void readIconThemeInBackground()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    // The toolkit starts this same reading on a thread of its own when the display's theme
    // is made, but the application's start then adds its icon folder to the theme, which
    // throws that reading away (as does drawing the app icon into the user's theme on a first
    // start); the next reading would come with the first icon the first window draws, on the
    // main thread, while its first page waits for the main thread's answers.
    GTask* task = g_task_new(gtk_icon_theme_get_for_display(display), nullptr, nullptr, nullptr);
    g_task_run_in_thread(task, [](GTask* reading, gpointer theme, gpointer, GCancellable*) {
        // Any name will do: asking whether the theme has an icon reads its folders first,
        // under the theme's lock, as the toolkit's own reading thread does.
        gtk_icon_theme_has_icon(GTK_ICON_THEME(theme), "image-missing");
        g_task_return_boolean(reading, TRUE);
    });
    g_object_unref(task);
}

} // namespace vimek::gtk
